#pragma once
// Placing a file only where none is: for seeding files that a user may already have.

#include <filesystem>
#include <string_view>

namespace zentrova::platform {

// Writes a file whole, through a temporary file in the same folder, unless an entry of
// that name exists already; then it writes nothing and returns false. Throws
// toolkit::Failure when the file cannot be written.
bool writeNewFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace zentrova::platform
