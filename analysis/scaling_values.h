#pragma once
// The scaling step's results from the smallest and largest bin value (normal mode)
// or from the clip level (amplified mode).

#include "analysis/engine.h"

namespace zentrova::analysis {

// lo and hi are the scan's results, starting from kScaleMinStart and kScaleMaxStart.
inline Scaling normalScaling(double lo, double hi) {
    return Scaling{lo, hi, hi - lo, lo};
}

inline Scaling amplifiedScaling(double clipLevel) {
    return Scaling{kScaleMinStart, kScaleMaxStart, clipLevel, 0.0};
}

} // namespace zentrova::analysis
