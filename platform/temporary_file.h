#pragma once
// The temporary name a file is written under, in the folder of the file it is meant to
// become, so that only a rename is left to put it in place.

#include <filesystem>

namespace zentrova::platform {

// A name in the folder of `path` that no other file is likely to have.
std::filesystem::path temporaryBeside(const std::filesystem::path& path);

} // namespace zentrova::platform
