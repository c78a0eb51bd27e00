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
// ignored), in History. A 101st folder is not added.
void noteFolder(state::Context& c, const std::string& folder);

} // namespace zentrova::disk
