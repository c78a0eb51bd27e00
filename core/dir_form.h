#pragma once
// The directory window ZentrovaDir: drive, folder and file lists, the folder history,
// the name filter and the information lines.

#include <memory>

#include "toolkit/file_system.h"
#include "toolkit/form.h"

namespace zentrova::core {

inline constexpr const char* kDirCaption =
    "Zentrova Analyser Drive, Folder and Directory File Selection";

std::unique_ptr<toolkit::Form> buildDirForm(const toolkit::FileSystem& fs);

} // namespace zentrova::core
