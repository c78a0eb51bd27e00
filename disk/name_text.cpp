#include "disk/name_text.h"

#include <algorithm>
#include <cmath>

namespace zentrova::disk {

std::string mid(std::string_view text, std::size_t start, std::size_t length) {
    if (start < 1 || start > text.size()) {
        return {};
    }
    return std::string(text.substr(start - 1, length));
}

std::string right(std::string_view text, std::size_t count) {
    return std::string(count >= text.size() ? text : text.substr(text.size() - count));
}

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The characters of the leading number with the blanks left out.
std::string numberCharacters(std::string_view text) {
    std::string out;
    bool fraction = false;
    for (const char c : text) {
        if (isBlank(c)) {
            continue;
        }
        const bool sign = (c == '-' || c == '+') && out.empty();
        const bool point = c == '.' && !fraction;
        if (!sign && !point && !isDigit(c)) {
            break;
        }
        fraction = fraction || point;
        out += c;
    }
    return out;
}

} // namespace

long leadingInteger(std::string_view text) {
    const std::string number = numberCharacters(text);
    double value = 0.0;
    double scale = 1.0;
    bool fraction = false;
    for (const char c : number) {
        if (c == '.') {
            fraction = true;
        } else if (isDigit(c)) {
            if (fraction) {
                scale /= 10.0;
                value += (c - '0') * scale;
            } else {
                value = value * 10.0 + (c - '0');
            }
        }
    }
    if (!number.empty() && number.front() == '-') {
        value = -value;
    }
    // Kept within range of a long; the default rounding mode sends halves to the even side.
    return std::lrint(std::clamp(value, -1e15, 1e15));
}

} // namespace zentrova::disk
