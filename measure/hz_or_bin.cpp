/*
 * Scales the bin by rate / n when a rate is given, then formats it to one decimal with to_chars,
 * which ignores the locale.
 */
#include "measure/hz_or_bin.h"

#include <charconv>

namespace zentrova::measure {

std::string hzOrBin(double bin, std::optional<double> rateHz, int n) {
    char text[64];
    const double value = rateHz ? bin * *rateHz / n : bin;
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1).ptr;
    return rateHz ? std::string(text, end) + " Hz" : "bin " + std::string(text, end);
}

} // namespace zentrova::measure
