#pragma once
// How the program reads numbers from text and stores reals in 16-bit fields.

#include <cstdint>
#include <string_view>

namespace zentrova::state {

// The leading number of a text, blanks ignored, 0 when there is none
// (" 888" gives 888, " 2 " gives 2, "12abc" gives 12, "1x" gives 1, "abc" gives 0).
double leadingNumber(std::string_view line);

// Rounds to the nearest integer, halves to the even neighbour (2.5 gives 2).
double roundHalfEven(double v);

// A real rounded and stored in a 16-bit integer; Failure 6 (overflow) when it does
// not fit.
std::int16_t toInt16(double v);

} // namespace zentrova::state
