#include "tests/analysis/reference_engine.h"

#include <cmath>

namespace zentrova::analysis::testing {

namespace {

void window(state::ZentrovaModule1& m) {
    for (int k = 1; k <= m.SampleCount; ++k) {
        m.Im[k] = 0;
        m.Re[k] = (1 - m.CosTable[k]) * m.Samples[k] / 2;
    }
}

void transform(state::ZentrovaModule1& m) {
    const int n = m.SampleCount;
    int twiddleStep = 1;
    int stride = n;
    int halfSpan = n / 2;
    for (int stage = 1; stage <= m.Rounds; ++stage) {
        int twiddleIndex = 0;
        for (int g = 1; g <= halfSpan; ++g) {
            const double c = m.CosTable[twiddleIndex];
            const double s = m.SinTable[twiddleIndex];
            twiddleIndex += twiddleStep;
            for (int i = g; i <= n; i += stride) {
                const int j = i + halfSpan;
                const double xt = m.Re[i] - m.Re[j];
                const double yt = m.Im[i] - m.Im[j];
                m.Re[i] = m.Re[i] + m.Re[j];
                m.Im[i] = m.Im[i] + m.Im[j];
                m.Re[j] = xt * c + yt * s;
                m.Im[j] = yt * c - xt * s;
            }
        }
        twiddleStep *= 2;
        halfSpan /= 2;
        stride /= 2;
    }
}

void magnitudes(state::ZentrovaModule1& m) {
    for (int p = 1; p <= m.LastIndex; ++p) {
        m.Magnitude[p] = std::fabs(m.Im[p]) + std::fabs(m.Re[p]);
    }
}

void reorder(state::ZentrovaModule1& m) {
    int j = 1;
    for (int i = 1; i <= m.LastIndex; ++i) {
        if (i < j) {
            const double t = m.Magnitude[j];
            m.Magnitude[j] = m.Magnitude[i];
            m.Magnitude[i] = t;
        }
        int k = m.SampleCount / 2;
        while (k < j) {
            j = j - k;
            k = k / 2;
        }
        j = j + k;
    }
}

Scaling scale(state::ZentrovaModule1& m) {
    Scaling s;
    s.ScaleMax = 9.999999e-39;
    s.ScaleMin = 1e38;
    for (int b = 1; b <= m.SampleCount / 2; ++b) {
        if (m.NormalScaling == 1) {
            if (m.Magnitude[b] < s.ScaleMin) {
                s.ScaleMin = m.Magnitude[b];
            }
            if (m.Magnitude[b] > s.ScaleMax) {
                s.ScaleMax = m.Magnitude[b];
            }
        } else if (m.Magnitude[b] > m.ClipLevel) {
            m.Magnitude[b] = m.ClipLevel;
        }
    }
    if (m.NormalScaling == 1) {
        s.ScaleRange = s.ScaleMax - s.ScaleMin;
        s.ScaleBase = s.ScaleMin;
    } else {
        s.ScaleRange = m.ClipLevel;
        s.ScaleBase = 0;
    }
    return s;
}

} // namespace

Scaling referenceEngine(state::ZentrovaModule1& m) {
    window(m);
    transform(m);
    magnitudes(m);
    reorder(m);
    return scale(m);
}

} // namespace zentrova::analysis::testing
