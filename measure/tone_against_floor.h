#pragma once
// The final test of a batch's tone, once the fit has taken it out: the Hann spectrum's
// peak must stand above the noise beside it, the floor's slope followed, and clearer of
// it within a few bins of either end, where a batch holds too few cycles for its floor
// to be read where the line is.
//
// Example:
//     const ToneFound found = findTone(samples, mean, scale);
//     ...
//     requireToneAboveTheFloor(tone, tone.toneBin(), found); // throws NoTone

#include "measure/tone_fit.h"
#include "measure/tone_search.h"

namespace zentrova::measure {

// Throws NoTone when the tone `found`, which `tone` has fitted at `bin` (fractional bins
// from DC), does not stand out of the floor its fit leaves beside it.
void requireToneAboveTheFloor(ToneFit& tone, double bin, const ToneFound& found);

} // namespace zentrova::measure
