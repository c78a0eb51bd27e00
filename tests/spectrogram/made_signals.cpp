/*
 * Computes sines and linear chirps sample by sample from a closed formula, so a test can work out
 * beforehand which line should be strongest. Both pass each sample through one helper that fits it
 * to the source's scale.
 */
#include "tests/spectrogram/made_signals.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zentrova::spectrogram::testing {

namespace {
// Rounds before clamping, so a peak beyond the end codes stays on the scale; float values pass
// unchanged.
double onScale(double v, const state::SampleScale& scale) {
    return scale.isFloat() ? v : std::clamp(std::round(v), scale.lowest, scale.highest);
}
} // namespace

std::vector<double> tone(int count, double hz, double rate, double amplitude,
                         const state::SampleScale& scale, long first) {
    std::vector<double> v(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Counting from first keeps the phase continuous when successive batches pass batch *
        // count.
        const double t = static_cast<double>(first + i) / rate;
        v[static_cast<std::size_t>(i)] =
            onScale(scale.midpoint + amplitude * std::sin(2 * std::numbers::pi * hz * t), scale);
    }
    return v;
}

std::vector<double> chirp(double startHz, double endHz, double seconds, double rate,
                          double amplitude, const state::SampleScale& scale) {
    const auto count = static_cast<std::size_t>(std::lround(seconds * rate));
    // In Hz per second: 1000 to 20000 Hz over 10 s gives 1900.
    const double sweep = (endHz - startHz) / seconds;
    std::vector<double> v(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The phase's derivative is startHz + sweep t.
        const double phase = 2 * std::numbers::pi * (startHz * t + 0.5 * sweep * t * t);
        v[i] = onScale(scale.midpoint + amplitude * std::sin(phase), scale);
    }
    return v;
}

double chirpHz(double startHz, double endHz, double seconds, double t) {
    return startHz + (endHz - startHz) * t / seconds;
}

int strongestLine(const float* db, int count) {
    // Equal levels yield the lowest index, and a count of 0 yields 0.
    return static_cast<int>(std::max_element(db, db + count) - db);
}

} // namespace zentrova::spectrogram::testing
