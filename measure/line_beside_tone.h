#pragma once
// A second line within a bin of the tone is taken into it by the fit, which then reads
// neither: what the fit leaves beside the tone stands out of the noise further off. A
// harmonic that folds onto the tone is no second line here: the notes say so instead.
//
// Example:
//     fitOtherLines(tone, found.ratio, found.limits, rateHz);
//     requireNoLineBesideTheTone(tone, found.limits.leastBinNoise, rateHz); // throws NoTone

#include <optional>

#include "measure/tone_fit.h"

namespace zentrova::measure {

// Throws NoTone, naming where the line lies (by `rateHz`), when what `tone`'s fit leaves
// within two bins of the tone stands out of the noise around it; `leastBinNoise` is the
// least noise a bin is taken to hold.
void requireNoLineBesideTheTone(ToneFit& tone, double leastBinNoise, std::optional<double> rateHz);

} // namespace zentrova::measure
