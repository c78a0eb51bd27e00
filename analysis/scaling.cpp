#include <cmath>

#include "analysis/engine.h"
#include "analysis/engine_constants.h"
#include "analysis/scaling_values.h"

namespace zentrova::analysis {

Scaling scaleMagnitudes(state::ZentrovaModule1& m) {
    return scaleValues(m, m.Magnitude.data());
}

Scaling scaleValues(const state::ZentrovaModule1& m, double* values) {
    requireEngineConstants(m);
    const int half = m.SampleCount / 2;
    if (m.NormalScaling != 1) {
        for (int b = 1; b <= half; ++b) {
            if (values[b] > m.ClipLevel) {
                values[b] = m.ClipLevel;
            }
        }
        return amplifiedScaling(m.ClipLevel);
    }
    double lo = kScaleMinStart;
    double hi = kScaleMaxStart;
    for (int b = 1; b <= half; ++b) {
        if (values[b] < lo) {
            lo = values[b];
        }
        if (values[b] > hi) {
            hi = values[b];
        }
    }
    return normalScaling(lo, hi);
}

double bandFraction(double v, const Scaling& scaling) {
    if (scaling.ScaleRange == 0.0) {
        return 0.0;
    }
    const double f = (v - scaling.ScaleBase) / scaling.ScaleRange;
    return std::isfinite(f) ? f : 0.0;
}

} // namespace zentrova::analysis
