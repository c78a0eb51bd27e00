// The engine's steps one at a time, as the demonstration replays them.

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "analysis/engine.h"
#include "analysis/engine_constants.h"

namespace zentrova::analysis {

void applyWindow(state::ZentrovaModule1& m) {
    requireEngineConstants(m);
    for (int k = 1; k <= m.SampleCount; ++k) {
        m.Im[k] = 0.0;
        m.Re[k] = (1.0 - m.CosTable[k]) * m.Samples[k] / 2.0;
    }
}

void combinePair(state::ZentrovaModule1& m, int i, int j, double c, double s) {
    if (i < 1 || j < 1 || i > state::kArrayRoom || j > state::kArrayRoom) {
        throw std::out_of_range("transform pair (" + std::to_string(i) + ", " + std::to_string(j) +
                                ") outside the arrays");
    }
    const double xt = m.Re[i] - m.Re[j];
    const double yt = m.Im[i] - m.Im[j];
    m.Re[i] = m.Re[i] + m.Re[j];
    m.Im[i] = m.Im[i] + m.Im[j];
    m.Re[j] = xt * c + yt * s;
    m.Im[j] = yt * c - xt * s;
}

void formMagnitudes(state::ZentrovaModule1& m) {
    requireEngineConstants(m);
    for (int p = 1; p <= m.LastIndex; ++p) {
        m.Magnitude[p] = std::abs(m.Im[p]) + std::abs(m.Re[p]);
    }
}

void reorderMagnitudes(state::ZentrovaModule1& m) {
    requireEngineConstants(m);
    const int n = m.SampleCount;
    int j = 1;
    for (int i = 1; i <= m.LastIndex; ++i) {
        if (i < j) {
            std::swap(m.Magnitude[i], m.Magnitude[j]);
        }
        int k = n / 2;
        while (k < j) {
            j -= k;
            k /= 2;
        }
        j += k;
    }
}

} // namespace zentrova::analysis
