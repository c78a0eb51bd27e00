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

// Works backwards over the pattern, one row of a table at a time: after pattern[i] has
// been worked in, row[j] tells whether pattern[i..] matches name[j..]. A run of "*"
// matches what one "*" matches, so only its first counts.
bool matchesDosPattern(std::string_view pattern, std::string_view name) {
    const std::size_t n = name.size();
    std::vector<char> row(n + 1, 0);
    row[n] = 1;
    for (std::size_t i = pattern.size(); i-- > 0;) {
        const char c = pattern[i];
        if (c == '*' && i > 0 && pattern[i - 1] == '*') {
            continue;
        }
        char nextBoth = 0; // pattern[i + 1..] against name[j + 1..], from the row before
        for (std::size_t j = n + 1; j-- > 0;) {
            const char nextPattern = row[j]; // pattern[i + 1..] against name[j..]
            const bool atEnd = j == n;
            bool ok = false;
            if (c == '*') {
                ok = nextPattern || (!atEnd && row[j + 1]);
            } else if (c == '?') {
                const bool atDot = !atEnd && name[j] == '.';
                ok = (!atEnd && !atDot && nextBoth) || ((atEnd || atDot) && nextPattern);
            } else if (c == '.') {
                ok = (!atEnd && name[j] == '.' && nextBoth) || (atEnd && nextPattern);
            } else {
                ok = !atEnd && sameLetter(c, name[j]) && nextBoth;
            }
            nextBoth = nextPattern;
            row[j] = ok ? 1 : 0;
        }
    }
    return row[0] != 0;
}

} // namespace zentrova::platform
