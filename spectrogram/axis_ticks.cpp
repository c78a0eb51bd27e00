/*
 * Chooses round positions for an axis and writes their labels. axisTicks spaces its marks by
 * tickStep, and tickText derives its decimals from the step passed in, so marks and labels have to
 * share one step.
 */
#include "spectrogram/axis_ticks.h"

#include <charconv>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zentrova::spectrogram {

double tickStep(double from, double to, int most) {
    const double span = std::abs(to - from);
    if (!(span > 0.0) || most < 1) {
        return 1.0;
    }
    // Begins at the power of ten at or below span / most. For 0 to 24000 with most 8 that is 1000:
    // 24 and 12 steps are too many, 4.8 fit, so the step is 5000.
    double power = std::pow(10.0, std::floor(std::log10(span / most)));
    for (;;) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            if (span / (factor * power) <= most) {
                return factor * power;
            }
        }
        power *= 10.0;
    }
}

std::vector<double> axisTicks(double from, double to, int most) {
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    const double step = tickStep(low, high, most);
    std::vector<double> ticks;
    // Multiplying a whole k avoids the drift of repeated addition; the 1e-9 slack keeps a mark
    // that rounding pushes just past an end.
    for (double k = std::ceil(low / step - 1e-9); k * step <= high + step * 1e-9; k += 1.0) {
        ticks.push_back(k * step == 0.0 ? 0.0 : k * step);
    }
    return ticks;
}

std::string tickText(double value, double step) {
    const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    // The same under every locale: a program that has set up a desktop's decimal comma
    // still labels its axes with a point.
    char text[400];
    const double shown = std::abs(value) < step * 1e-9 ? 0.0 : value;
    const auto end = std::to_chars(text, text + sizeof text, shown, std::chars_format::fixed, decimals).ptr;
    return std::string(text, end);
}

} // namespace zentrova::spectrogram
