#include <cmath>

#include "analysis/engine.h"
#include "analysis/engine_constants.h"
#include "analysis/fast_transform.h"

namespace zentrova::analysis {

namespace {

Scaling scanRange(const double* bins, int count) {
    Scaling s;
    s.ScaleMin = kScaleMinStart;
    s.ScaleMax = kScaleMaxStart;
    findRange(bins, count, s.ScaleMin, s.ScaleMax, widestLaneWidth());
    s.ScaleRange = s.ScaleMax - s.ScaleMin;
    s.ScaleBase = s.ScaleMin;
    return s;
}

Scaling clipToLevel(double* bins, int count, double clipLevel) {
    for (int m = 0; m < count; ++m) {
        if (bins[m] > clipLevel) {
            bins[m] = clipLevel;
        }
    }
    Scaling s;
    s.ScaleMin = kScaleMinStart;
    s.ScaleMax = kScaleMaxStart;
    s.ScaleRange = clipLevel;
    s.ScaleBase = 0.0;
    return s;
}

} // namespace

Scaling scaleMagnitudes(core::ZentrovaModule1& m) {
    requireEngineConstants(m);
    double* bins = &m.Magnitude[1];
    const int count = m.SampleCount / 2;
    if (m.NormalScaling == 1) {
        return scanRange(bins, count);
    }
    return clipToLevel(bins, count, m.ClipLevel);
}

double bandFraction(double v, const Scaling& scaling) {
    if (scaling.ScaleRange == 0.0) {
        return 0.0;
    }
    const double f = (v - scaling.ScaleBase) / scaling.ScaleRange;
    return std::isfinite(f) ? f : 0.0;
}

} // namespace zentrova::analysis
