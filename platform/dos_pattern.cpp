#include "platform/dos_pattern.h"

#include <cctype>
#include <vector>

namespace zentrova::platform {

namespace {

bool sameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

} // namespace

// Works backwards over a table: at[i][j] tells whether pattern[i..] matches name[j..].
bool matchesDosPattern(std::string_view pattern, std::string_view name) {
    const std::size_t p = pattern.size();
    const std::size_t n = name.size();
    std::vector<std::vector<char>> at(p + 1, std::vector<char>(n + 1, 0));
    at[p][n] = 1;
    for (std::size_t i = p; i-- > 0;) {
        for (std::size_t j = n + 1; j-- > 0;) {
            const char c = pattern[i];
            const bool atEnd = j == n;
            bool ok = false;
            if (c == '*') {
                ok = at[i + 1][j] || (!atEnd && at[i][j + 1]);
            } else if (c == '?') {
                const bool atDot = !atEnd && name[j] == '.';
                ok = (!atEnd && !atDot && at[i + 1][j + 1]) || ((atEnd || atDot) && at[i + 1][j]);
            } else if (c == '.') {
                ok = (!atEnd && name[j] == '.' && at[i + 1][j + 1]) || (atEnd && at[i + 1][j]);
            } else {
                ok = !atEnd && sameLetter(c, name[j]) && at[i + 1][j + 1];
            }
            at[i][j] = ok ? 1 : 0;
        }
    }
    return at[0][0] != 0;
}

} // namespace zentrova::platform
