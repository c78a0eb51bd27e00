#pragma once
// The directory window's own handlers beyond its lists: the history box pick, the
// filter and refresh, the notes, the full-path message, and leaving the window.

#include <string>
#include <vector>

#include "disk/disk_path.h"

namespace zentrova::disk {

inline constexpr const char* kNotesFileName = "ZentrovaNotesDIR.TXT";

// History entries sorted by character codes, then consecutive equal and empty entries
// dropped: what leaving the window writes to the history file.
std::vector<std::string> cleanHistory(std::vector<std::string> entries);

void Combo1_click(DiskPath& d);
void Notes_Click(DiskPath& d);
void Text1_DblClick(DiskPath& d);
// Leaves the window: notes its folder, writes the history, shows the main window,
// enables the timer and draws both plots again.
void Quit_Click(DiskPath& d);

void wireDirectoryWindow(DiskPath& d);

} // namespace zentrova::disk
