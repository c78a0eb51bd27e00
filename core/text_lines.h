#pragma once
// Reading and writing the support files' lines and numbers.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova::core {

// The lines of a text: each ends at a carriage return, a line feed, or the pair;
// a final line end does not start another line.
std::vector<std::string> splitLines(std::string_view text);

// The whole file, or Failure 53 when it cannot be opened.
std::string readWholeFile(const std::filesystem::path& path);

// The leading number of a line, blanks ignored, 0 when there is none
// (" 888" gives 888, " 2 " gives 2, "12abc" gives 12, "abc" gives 0).
double leadingNumber(std::string_view line);

// Rounds to the nearest integer, halves to the even neighbour (2.5 gives 2).
double roundHalfEven(double v);

// A real rounded and stored in a 16-bit integer; Failure 6 (overflow) when it does
// not fit.
std::int16_t toInt16(double v);

} // namespace zentrova::core
