#pragma once
// The figures of the lines fitted beside a batch's tone: each harmonic's and each other
// line's level against the fundamental (other lines that lie in the noise after all are
// left out), and what they add up to for the figures read off them all.
//
// Example:
//     const LineSums sums = readLines(r, tone, found.limits, fundamental);
//     readRatios(r, sums, fundamental, noise, found.limits.quantisation);

#include "measure/measurement.h"
#include "measure/noise_limits.h"
#include "measure/tone_figures.h"
#include "measure/tone_fit.h"

namespace zentrova::measure {

struct LineSums {
    double harmonicPower = 0.0; // sum of amplitudes squared, less their noise
    double harmonicVariance = 0.0;
    double otherPower = 0.0; // a sample, less their noise
    double otherVariance = 0.0;
    double strongest = 0.0; // the strongest other line that reads, amplitude
    double strongestU = 0.0;
    double strongestBound = 0.0; // what lines in the noise may reach
};

// Sets r.harmonics (at the places of tone.plan, unmeasurable where not fitted) and
// r.otherLines (strongest first), with hz by r.rateHz.
LineSums readLines(Measurement& r, ToneFit& tone, const NoiseLimits& limits,
                   const ToneLevel& fundamental);

} // namespace zentrova::measure
