#pragma once
// Signals whose spectrum is known, made for the spectrogram's tests.

#include <vector>

#include "state/sample_scale.h"

namespace zentrova::spectrogram::testing {

// A sine of `amplitude` (in the scale's units) at `hz`, sampled at `rate`, from sample
// `first` on, around the scale's midpoint; rounded to whole codes on an integer scale.
std::vector<double> tone(int count, double hz, double rate, double amplitude,
                         const state::SampleScale& scale, long first = 0);

// A linear chirp from `startHz` to `endHz` over `seconds` at `rate`, of amplitude
// `amplitude` around the scale's midpoint, rounded to whole codes on an integer scale.
std::vector<double> chirp(double startHz, double endHz, double seconds, double rate,
                          double amplitude, const state::SampleScale& scale);
// The chirp's frequency at time t.
double chirpHz(double startHz, double endHz, double seconds, double t);

// The strongest of `count` levels.
int strongestLine(const float* db, int count);

} // namespace zentrova::spectrogram::testing
