#include "spectrogram/level_transform.h"

#include <algorithm>
#include <cmath>

namespace zentrova::spectrogram {

// The transform refuses a count that is no power of two from 4.
LevelTransform::LevelTransform(int points)
    : transform_(points), bins_(static_cast<std::size_t>(transform_.bins())) {}

void LevelTransform::levels(const double* samples, const state::SampleScale& scale, float* db) {
    const int points = transform_.points();
    const int half = points / 2;
    transform_.run(samples, scale.midpoint, bins_.data());
    // A sine of amplitude A at a line's centre gives |X| = A * sum(w) / 2, sum(w) = N/2;
    // the lines at 0 and half the rate hold their whole amplitude.
    const double toFullScale = 4.0 / (points * scale.fullScalePeak);
    const double silentPower = std::pow(10.0, kSilentDb / 10.0);
    for (int k = 0; k <= half; ++k) {
        const double gain = toFullScale * (k == 0 || k == half ? 0.5 : 1.0);
        const double power = std::norm(bins_[static_cast<std::size_t>(k)]) * gain * gain;
        db[k] = static_cast<float>(10.0 * std::log10(std::max(power, silentPower)));
    }
}

} // namespace zentrova::spectrogram
