/*
 * Writes doubles through std::to_chars, which ignores the locale, and builds on that a frequency
 * text scaled to Hz, kHz or MHz.
 */
#include "measure/number_text.h"

#include <algorithm>
#include <cmath>

namespace zentrova::measure {

std::string numberText(double v, int precision, std::chars_format form) {
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, v, form, precision);
    return std::string(text, result.ptr);
}

std::string frequencyText(double hertz, double resolution) {
    double scale = 1;
    const char* unit = " Hz";
    if (std::abs(hertz) >= 1e6) {
        scale = 1e6;
        unit = " MHz";
    } else if (std::abs(hertz) >= 1e3) {
        scale = 1e3;
        unit = " kHz";
    }
    // The fewest decimals whose last digit stands for no more than the resolution.
    int decimals = 0;
    // Taking off 1e-9 keeps rounding error from adding a digit when the ratio is a power of ten. A
    // 12 Hz resolution at 1500 Hz gives 0.012, so two decimals: "1.50 kHz".
    if (resolution > 0 && std::isfinite(resolution)) {
        decimals =
            std::clamp(static_cast<int>(std::ceil(-std::log10(resolution / scale) - 1e-9)), 0, 9);
    }
    return numberText(hertz / scale, decimals, std::chars_format::fixed) + unit;
}

} // namespace zentrova::measure
