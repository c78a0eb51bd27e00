#pragma once
// The system text viewer, for the notes of the directory window.

#include <string>
#include <vector>

namespace zentrova::platform {

// The argument vector that opens a file in the text viewer: the words of `visual` (the
// user's $VISUAL, split at spaces only) when it holds any, else xdg-open; then the file
// as one argument, unchanged, except that a name beginning with "-" gets "./" in front
// so that no viewer takes it for an option.
std::vector<std::string> viewerCommand(const char* visual, const std::string& file);

// Opens a host file in the text viewer chosen by $VISUAL, without waiting for it.
// Throws Failure when the viewer cannot be started.
void startTextViewer(const std::string& hostPath);

} // namespace zentrova::platform
