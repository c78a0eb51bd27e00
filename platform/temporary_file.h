#pragma once
// A file written whole under a temporary name in the folder of the file it is meant to
// become, so that only a rename is left to put it in place.

#include <filesystem>
#include <string_view>

namespace zentrova::platform {

// A name in the folder of `path` that no other file is likely to have.
std::filesystem::path temporaryBeside(const std::filesystem::path& path);

// Creates `tmp` (it must not exist yet), writes `bytes` into it and flushes it to the
// disk. Returns 0, or the errno value of the step that failed; nothing is left at `tmp`
// then.
int writeTemporaryFile(const std::filesystem::path& tmp, std::string_view bytes);

} // namespace zentrova::platform
