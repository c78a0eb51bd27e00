#pragma once
// The noise a batch's fit leaves, as a whole: its power a sample over the degrees of
// freedom the fit leaves, and how coloured it is. Coloured noise is averaged over fewer
// independent bins than white noise of the same power, so its power is known less well.
//
// Example:
//     const BatchNoise noise = noiseLeft(tone);
//     const double relU = std::sqrt(2.0 / noise.dof * noise.colour);

#include "measure/tone_fit.h"

namespace zentrova::measure {

struct BatchNoise {
    double power = 0.0;  // a sample
    int dof = 1;         // the degrees of freedom it rests on
    double colour = 1.0; // the factor on its power's variance over white noise's (1 when white)
};

// The noise left by `tone`'s present fit.
BatchNoise noiseLeft(ToneFit& tone);

} // namespace zentrova::measure
