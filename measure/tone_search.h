#pragma once
// Finding a batch's strongest tone before any fit: the Hann spectrum's strongest line
// (of the peaks within a Hann window's scalloping of the highest bin, the one whose
// line is strongest), a first look at it against the noise around it, a quarter below
// the final test, and the bin the fit starts from. Near DC or half the rate, where the
// Hann interpolation is pulled by the line's own image, the start is found on a fine
// grid instead.
//
// Example:
//     const ToneFound found = findTone(samples, mean, scale); // throws NoTone
//     ToneFit tone(samples, found.start);

#include <span>

#include "measure/noise_limits.h"
#include "state/sample_scale.h"

namespace zentrova::measure {

struct ToneFound {
    double peakPower = 0.0; // the tone's highest bin in the batch's Hann spectrum
    double start = 0.0;     // where the fit starts, in fractional bins from DC
    double ratio = 0.0;     // detectionRatio of the batch
    NoiseLimits limits;
};

// The strongest tone of `x`, whose samples average `mean`. Throws NoTone when it does not
// stand out of the noise around it or lies within half a bin of DC or half the rate.
ToneFound findTone(std::span<const double> x, double mean, const state::SampleScale& scale);

// Throws NoTone when `bin` lies within half a bin of DC or half the rate of n samples,
// where one batch cannot tell a tone from DC, or its two quadratures apart.
void requireAwayFromTheEdges(double bin, int n);

} // namespace zentrova::measure
