#pragma once
// Reading and writing the support files' lines and numbers.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "state/numbers.h"

namespace zentrova::state {

// The lines of a text: each ends at a carriage return, a line feed, or the pair;
// a final line end does not start another line.
std::vector<std::string> splitLines(std::string_view text);

// The text in capital letters (single-byte characters).
std::string upperCase(std::string s);

// The whole file, or Failure 53 when it cannot be opened.
std::string readWholeFile(const std::filesystem::path& path);

} // namespace zentrova::state
