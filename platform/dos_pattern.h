#pragma once
// File name patterns with the wild cards of the DOS file lists, matched without
// regard to letter case:
//   "*"  any run of characters, dots included, or none;
//   "?"  one character other than a dot, or none when the name ends or a dot follows;
//   "."  a dot, or the end of the name.
// So "*.W??" matches X.W01 and X.W but not X, and "*.???" matches every name.

#include <string_view>

namespace zentrova::platform {

bool matchesDosPattern(std::string_view pattern, std::string_view name);

} // namespace zentrova::platform
