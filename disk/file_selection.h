#pragma once
// The directory window's file list: a click shows a file's details, a double-click
// chooses the file into the slot the window was opened for.

#include <string>

#include "disk/disk_path.h"

namespace zentrova::disk {

inline constexpr int kLeastByteCount = 2000;

// The full path of the list's selected file, in capital letters, with no doubled
// backslash after a drive's root.
std::string selectedFullPath(const state::Context& c);
// The program path of the list's selected file as the folder and the file are stored,
// so that of two names that differ only in letter case the clicked one is opened.
std::string selectedFile(const state::Context& c);

// A file's byte count as the slots count it: its length less 2, taken as 0 when the
// slot's layout gives fewer than two samples.
std::int64_t usableByteCount(std::int64_t length, int slot);

void File1_Click(DiskPath& d);
void File1_dblClick(DiskPath& d);

void wireFileSelection(DiskPath& d);

} // namespace zentrova::disk
