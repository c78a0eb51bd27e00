#pragma once
// How the directory window's drive, folder and file lists follow each other, and the
// folder history they feed.

#include <string>

#include "state/context.h"

namespace zentrova::disk {

// Wires the change handlers of the directory window's Drive1 and Dir1.
void wireDirectoryNavigation(state::Context& c);

// The refresh of the directory window. Failures are reported in the error window.
void dirshow(state::Context& c);

// Whether an upper-cased folder is a sub-folder of the home drive (not its root).
bool isHomeSubfolder(const state::Context& c, const std::string& folder);

// Notes a home-drive folder in the history box and, when it is new (letter case
// ignored), in History. A 101st folder is not added. A folder that cannot be kept in
// the line-based settings and history files (a line break in a name) is not noted:
// it is reported in the error window, and false returned.
bool noteFolder(state::Context& c, const std::string& folder);

// Whether a folder can be kept in the settings and history files, which hold one
// folder per line. When it cannot, the error window says so and names it.
bool storableOrReported(state::Context& c, const std::string& folder);

} // namespace zentrova::disk
