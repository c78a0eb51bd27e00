#pragma once
// A whole file's bytes, read with the system's calls: no stream, so that a start that
// reads a file does not also build the C++ library's stream and locale machinery.

#include <filesystem>
#include <optional>
#include <string>

namespace zentrova::platform {

// The file's bytes, or nothing when it cannot be opened or read to its end (errno
// tells why).
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

} // namespace zentrova::platform
