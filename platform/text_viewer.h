#pragma once
// The system text viewer, for the notes of the directory window.

#include <string>
#include <vector>

namespace zentrova::platform {

// One viewer: its program and the words before the file.
using Viewer = std::vector<std::string>;

// The viewers tried in turn: the desktop's own opener (xdg-open, which follows the
// user's choice of program for text files), then a few graphical editors. All of them
// show a window: the viewer is started without a terminal, where a terminal editor
// ($VISUAL or $EDITOR, usually vi or nano) would show nothing at all.
const std::vector<Viewer>& textViewers();

// The argument vector that opens a file in a viewer: the viewer's words, then the file
// as one argument, unchanged, except that a name beginning with "-" gets "./" in front
// so that no viewer takes it for an option.
std::vector<std::string> viewerCommand(const Viewer& viewer, const std::string& file);

// Opens a host file in the first of the viewers that is installed, without waiting for
// it. Throws Failure when none can be started: 53 with "No text viewer found (tried
// ...)" naming each one when none is installed, else the failure of the first that is
// installed but cannot be started.
void startTextViewer(const std::string& hostPath,
                     const std::vector<Viewer>& viewers = textViewers());

} // namespace zentrova::platform
