#pragma once
// The levels of one stretch of samples: a Hann-windowed FFT's true magnitude |X| of
// every line from 0 to half the rate, in dB of full scale. A full-scale sine (the
// scale's fullScalePeak) at a line's centre reads 0 dB; a sine between two lines reads
// up to 1.43 dB lower (the Hann window's scalloping loss). The silent input's value
// (the scale's midpoint) is taken off first, so an idle 8-bit input shows no line at 0 Hz.
//
// Example:
//     LevelTransform transform(1024);
//     std::vector<float> row(transform.lines());
//     transform.levels(samples.data(), state::SampleScale::eightBit(), row.data());

#include <complex>
#include <vector>

#include "dsp/hann_transform.h"
#include "state/sample_scale.h"

namespace zentrova::spectrogram {

// What no level goes below: the level of an exactly silent line.
inline constexpr float kSilentDb = -300.0f;
// The most a tone between two lines reads below its level.
inline constexpr double kScallopingLossDb = 1.43;

class LevelTransform {
public:
    // `points`: a power of two from 4 (std::invalid_argument otherwise).
    explicit LevelTransform(int points);

    int points() const { return transform_.points(); }
    // Lines 0 to points/2.
    int lines() const { return transform_.bins(); }

    // Fills `db[0..lines())` from `samples[0..points)`. Samples that are not finite
    // count as silent.
    void levels(const double* samples, const state::SampleScale& scale, float* db);

private:
    dsp::HannTransform transform_;
    std::vector<std::complex<double>> bins_;
};

} // namespace zentrova::spectrogram
