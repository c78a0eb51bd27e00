#include "analysis/analysis_plot.h"

#include <algorithm>
#include <cmath>

#include "toolkit/color.h"

namespace zentrova::analysis {

namespace colors = toolkit::colors;

double binX(const state::ZentrovaModule1& m, double k) {
    return m.BinStep * k + m.PlotLeft;
}

double binY(const state::ZentrovaModule1& m, const Scaling& scaling, double value) {
    return m.PlotTop + m.ClipLevel * (1 - bandFraction(value, scaling));
}

int lastPlottedBin(const state::ZentrovaModule1& m) {
    return static_cast<int>(std::nearbyint(m.LastBin));
}

void drawAnalysisPlot(const state::ZentrovaModule1& m, const Scaling& scaling,
                      toolkit::Canvas& canvas) {
    drawAnalysisPlot(m, scaling, canvas, nullptr, colors::White);
}

void drawAnalysisPlot(const state::ZentrovaModule1& m, const Scaling& scaling,
                      toolkit::Canvas& canvas, const double* under, toolkit::Color underColor) {
    drawAnalysisPlot(m, scaling, canvas, m.Magnitude.data(), under, underColor);
}

void drawAnalysisPlot(const state::ZentrovaModule1& m, const Scaling& scaling,
                      toolkit::Canvas& canvas, const double* values, const double* under,
                      toolkit::Color underColor) {
    const double top = m.PlotTop;
    const double bottom = m.PlotTop + m.PlotHeight;
    const double eraseBottom = bottom + 20;
    const bool clear = m.Overlay == 0;
    if (clear) {
        canvas.box(m.PlotLeft, top, binX(m, 2), eraseBottom, colors::Navy);
    }
    double previous = binY(m, scaling, values[3]);
    double previousUnder = under != nullptr ? binY(m, scaling, under[3]) : 0.0;
    const int last = lastPlottedBin(m);
    for (int i = 3; i <= last; ++i) {
        if (clear) {
            if (m.ExpandAnalysis == 0) {
                canvas.line(binX(m, i), top, binX(m, i), eraseBottom, colors::Navy);
            } else {
                const double r =
                    std::min(m.BinStep * (i + 1), static_cast<double>(m.PlotWidth)) + m.PlotLeft;
                canvas.box(binX(m, i - 1), top, r, eraseBottom, colors::Navy);
            }
        }
        if (under != nullptr) {
            const double u = binY(m, scaling, under[i]);
            if (m.BarGraph == 0) {
                canvas.line(binX(m, i - 2), previousUnder, binX(m, i - 1), u, underColor);
            } else {
                canvas.line(binX(m, i - 2), bottom, binX(m, i - 2), u, underColor);
            }
            previousUnder = u;
        }
        const double y = binY(m, scaling, values[static_cast<std::size_t>(i)]);
        if (m.BarGraph == 0) {
            canvas.line(binX(m, i - 2), previous, binX(m, i - 1), y, colors::White);
        } else {
            canvas.line(binX(m, i - 2), bottom, binX(m, i - 2), y, colors::White);
        }
        previous = y;
    }
}

} // namespace zentrova::analysis
