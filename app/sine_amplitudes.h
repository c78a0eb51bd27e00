#pragma once
// The spectrum of a batch at its source's own resolution, for zentrova-analyse's CSV:
// the batch weighted with the raised-cosine window the analysis uses,
// w(k) = (1 - cos(2 pi k / N)) / 2 for k = 1..N, transformed exactly in double
// precision (dsp/hann_transform.h), each line given as the amplitude of a sine at its
// frequency in the batch's own units (2 |X(j)| / sum of w; the mean for line 0). A sine that falls
// between two lines reads up to 1.42 dB low there (the window's scalloping loss).
//
// Example:
//     const auto amplitudes = sineAmplitudes(values); // N/2 lines, 0 to N/2 - 1

#include <span>
#include <vector>

namespace zentrova::app {

// Lines 0..N/2-1 of a batch of N values, N a power of two from 4 up.
// std::invalid_argument otherwise.
std::vector<double> sineAmplitudes(std::span<const double> values);

} // namespace zentrova::app
