#include "analysis/input_plot.h"

#include <algorithm>

#include "toolkit/color.h"

namespace zentrova::analysis {

namespace {

constexpr int kScanLimit = 1000;
constexpr int kLevel = 127;
constexpr int kPoints = 595;

int scan(const state::ZentrovaModule1& m, int p, bool wantBelow) {
    while (p <= kScanLimit) {
        const bool below = m.Samples[static_cast<std::size_t>(p)] < kLevel;
        if (below == wantBelow) {
            break;
        }
        ++p;
    }
    return p;
}

} // namespace

int inputStart(const state::ZentrovaModule1& m, bool sync) {
    int p = 1;
    if (sync) {
        p = scan(m, p, true);
        p = scan(m, p, false);
        p = scan(m, p, true);
    }
    return p;
}

double inputHeightOf(const state::ZentrovaModule1& m, double value) {
    return m.InputTop + 5 * (1.2 * value);
}

void drawInputPlot(state::ZentrovaModule1& m, bool sync, toolkit::Canvas& canvas) {
    int p = inputStart(m, sync);
    if (m.InputExpand == 0) {
        m.InputExpand = 1;
    }
    const int e = m.InputExpand;
    const double d = 10.0 * e;
    const double left = m.PlotLeft;
    const double top = m.InputTop;
    const double bottom = m.InputTop + m.InputHeight - 10;
    const double rightLimit = left + 6015;
    canvas.box(left - 2, top, left + 30.0 * e, bottom, toolkit::colors::Navy);
    double prevX = left + d;
    double prevY = inputHeightOf(m, m.Samples[static_cast<std::size_t>(p)]);
    for (int i = 1; i <= kPoints / e; ++i) {
        const double v = m.Samples[static_cast<std::size_t>(p)];
        ++p;
        const double x0 = std::min((i + 2) * d + left, rightLimit);
        const double x1 = std::min((i + 2) * d + left + 20.0 * e, rightLimit);
        canvas.box(x0, top, x1, bottom, toolkit::colors::Navy);
        const double x = i * d + left;
        const double y = inputHeightOf(m, v);
        canvas.line(prevX, prevY, x, y, toolkit::colors::Yellow);
        prevX = x;
        prevY = y;
    }
}

} // namespace zentrova::analysis
