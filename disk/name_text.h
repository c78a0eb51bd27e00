#pragma once
// Pieces of a file name or header text, taken the way the descriptions take them:
// positions count from 1, and a piece that runs past the end is cut short there
// (a start beyond the end gives an empty text), so a name or header of any length
// yields text made of whatever characters stand at those places.

#include <string>
#include <string_view>

namespace zentrova::disk {

// Up to `length` characters from position `start` (1-based).
std::string mid(std::string_view text, std::size_t start, std::size_t length);

// The last `count` characters, or the whole text when it is shorter.
std::string right(std::string_view text, std::size_t count);

} // namespace zentrova::disk
