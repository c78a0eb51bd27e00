#pragma once
// Every file the program writes goes to a temporary file in the same folder and is
// renamed into place, so a failed write never destroys the file that was there.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/platform_failure.h"

namespace zentrova::platform {

// Replaces the file at `path` with `bytes`. Throws toolkit::Failure with the code
// failureCodeOf() gives for the host's error (70 permission denied, 76 path not found,
// 57 device I/O error, 75 access error) when the file cannot be written; the old file
// then stays.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace zentrova::platform
