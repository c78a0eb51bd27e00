#include "measure/plot_bins.h"

#include <algorithm>
#include <cmath>

#include "analysis/analysis_plot.h"

namespace zentrova::measure {

double drawnX(const state::ZentrovaModule1& m, int bin) {
    return analysis::binX(m, bin - (m.BarGraph == 0 ? 1 : 2));
}

std::optional<int> binAtColumn(const state::ZentrovaModule1& m, const double* values, double left,
                               double right) {
    if (m.BinStep <= 0 || right <= left) {
        return std::nullopt;
    }
    const int last = analysis::lastPlottedBin(m);
    if (last < 3) {
        return std::nullopt;
    }
    // The trace runs from bin step 1 (a line starts flat there at bin 3's height; a
    // bar stands there) to where the last bin is drawn.
    const double start = analysis::binX(m, 1);
    const double end = drawnX(m, last);
    if (right <= start || left > end) {
        return std::nullopt;
    }
    const int offset = m.BarGraph == 0 ? 1 : 2;
    // Bins whose point lies in [left, right): steps k with binX(k) there.
    const int first = static_cast<int>(std::ceil((left - m.PlotLeft) / m.BinStep)) + offset;
    const int past = static_cast<int>(std::ceil((right - m.PlotLeft) / m.BinStep)) + offset;
    const int lo = std::max(first, 3);
    const int hi = std::min(past - 1, last);
    if (lo > hi) { // the bins lie wider apart than a column: the nearest
        const int nearest =
            static_cast<int>(std::lround(((left + right) / 2 - m.PlotLeft) / m.BinStep)) + offset;
        return std::clamp(nearest, 3, last);
    }
    int best = lo;
    for (int i = lo + 1; i <= hi; ++i) {
        if (values[i] > values[best]) {
            best = i;
        }
    }
    return best;
}

double binFrequency(const state::ZentrovaModule1& m, int bin, double sampleRate) {
    return (bin - 1) * sampleRate / m.SampleCount;
}

double binWidth(const state::ZentrovaModule1& m, double sampleRate) {
    return sampleRate / m.SampleCount;
}

int strongestBin(const state::ZentrovaModule1& m, const double* values) {
    int best = 3;
    const int last = analysis::lastPlottedBin(m);
    for (int i = 3; i <= last; ++i) {
        if (values[i] > values[best]) {
            best = i;
        }
    }
    return best;
}

} // namespace zentrova::measure
