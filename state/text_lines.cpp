#include "state/text_lines.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "toolkit/failure.h"

namespace zentrova::state {

std::string upperCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return s;
}

} // namespace zentrova::state
