#pragma once
// The bin Mark peak marks.

#include "measure/spectrum_extras.h"
#include "state/context.h"

namespace zentrova::measure {

// The strongest line by its true level where the extras hold the batch's samples, else
// the strongest bin the plot draws by the values it shows.
int peakBin(const state::Context& c, const SpectrumExtras* extras);

} // namespace zentrova::measure
