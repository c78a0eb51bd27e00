#include "state/numbers.h"

#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

#include "toolkit/failure.h"

namespace zentrova::state {

double leadingNumber(std::string_view line) {
    // Blanks anywhere in the number are skipped, as the platform's number reading does.
    std::string digits;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
    };
    auto isDigit = [&](std::size_t k) {
        return k < line.size() && std::isdigit(static_cast<unsigned char>(line[k])) != 0;
    };
    skipBlanks();
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) {
        digits.push_back(line[i++]);
    }
    bool any = false;
    auto takeDigits = [&] {
        for (skipBlanks(); isDigit(i); skipBlanks()) {
            digits.push_back(line[i++]);
            any = true;
        }
    };
    takeDigits();
    if (i < line.size() && line[i] == '.') {
        digits.push_back(line[i++]);
        takeDigits();
    }
    if (!any) {
        return 0.0;
    }
    skipBlanks();
    if (i < line.size() && (line[i] == 'E' || line[i] == 'e' || line[i] == 'D' || line[i] == 'd')) {
        std::size_t k = i + 1;
        std::string exponent = "e";
        if (k < line.size() && (line[k] == '-' || line[k] == '+')) {
            exponent.push_back(line[k++]);
        }
        if (isDigit(k)) {
            while (isDigit(k)) {
                exponent.push_back(line[k++]);
            }
            digits += exponent;
        }
    }
    // Read in the C locale: strtod alone follows the desktop's locale, and a decimal
    // comma would read "12.5" as 12.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(digits.c_str(), nullptr, cLocale);
}

double roundHalfEven(double v) {
    return std::nearbyint(v);
}

std::int16_t toInt16(double v) {
    const double r = roundHalfEven(v);
    if (!(r >= -32768.0 && r <= 32767.0)) {
        throw toolkit::Failure(toolkit::failure_codes::Overflow, "Overflow");
    }
    return static_cast<std::int16_t>(r);
}

} // namespace zentrova::state
