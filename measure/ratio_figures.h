#pragma once
// The figures a batch's tone reads against everything else: THD from its harmonics, SNR
// from the noise and the other lines, SINAD and both ENOBs from them all, SFDR from the
// strongest line beside it (a bound when a line in the noise may be stronger). Noise far
// below what the code step leaves bounds them instead. At a frequency where a harmonic
// cannot be told apart, none of them can be measured.
//
// Example:
//     if (clashes.crowded()) {
//         ratiosCannotBeMeasured(r);
//     } else {
//         readRatios(r, sums, fundamental, noise, found.limits.quantisation);
//     }

#include "measure/batch_noise.h"
#include "measure/line_figures.h"
#include "measure/measurement.h"
#include "measure/tone_figures.h"

namespace zentrova::measure {

// Sets r's thdDb, thdPercent, snrDb, sinadDb, sfdrDb, enobBits and enobFullScaleBits (by
// r.scale); `quantisation` is the code step's noise power a sample.
void readRatios(Measurement& r, const LineSums& sums, const ToneLevel& fundamental,
                const BatchNoise& noise, double quantisation);

// Sets the same figures as cannot be measured.
void ratiosCannotBeMeasured(Measurement& r);

} // namespace zentrova::measure
