#pragma once
// The lines beside a batch's tone that are no harmonic of it, found in what the fit
// leaves and fitted with the tone, so that their leakage does not land on a harmonic.
// First the lines less than a bin from a harmonic, which the fit would read as that
// harmonic; then, in rounds, the lines that stand out of the noise around them, the
// strongest first and one at a time; then the lines on harmonics once more, when the
// rounds have changed the fit. A harmonic with a line too close to it is fitted no more,
// and FitPlan::tooClose says why.
//
// Example:
//     ToneFit tone(samples, found.start);
//     fitOtherLines(tone, found.ratio, found.limits, rateHz);

#include <optional>

#include "measure/noise_limits.h"
#include "measure/tone_fit.h"

namespace zentrova::measure {

// An other line is looked for up to four times a batch, and a false one would spoil the
// harmonics beside it: noise alone passes its test in one batch of this many.
inline constexpr double kOtherLineFalseAlarms = 1e5;

// Finds the other lines of `tone` and fits them with it. `ratio` is the batch's
// detectionRatio, `leastBinNoise` the least noise a bin is taken to hold; `rateHz` names
// the lines in the reasons. Throws NoTone when the lines cannot be told apart.
void fitOtherLines(ToneFit& tone, double ratio, const NoiseLimits& limits,
                   std::optional<double> rateHz);

} // namespace zentrova::measure
