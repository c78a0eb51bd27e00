#include "core/plot_procedures.h"

#include <algorithm>

#include "analysis/analysis_plot.h"
#include "analysis/engine.h"
#include "analysis/input_plot.h"
#include "core/main_window.h"

namespace zentrova::core {

namespace tk = toolkit;

namespace {

tk::CheckBox& box(state::Context& c, const char* name) {
    return c.main.get<tk::CheckBox>(name);
}

void BarGraphOn_Click(state::Context& c) {
    c.m.BarGraph = static_cast<state::Flag>(box(c, "BarGraphOn").value());
    Analysis(c);
}

void OverlayIt_Click(state::Context& c) {
    c.m.Overlay = static_cast<state::Flag>(box(c, "OverlayIt").value());
    Analysis(c);
}

void Amplified_Click(state::Context& c) {
    // A greyed box (value 2) counts as not ticked.
    c.m.NormalScaling = static_cast<state::Flag>((box(c, "Amplified").value() + 1) & 1);
    Analysis(c);
}

void Expanded_Click(state::Context& c) {
    c.m.InputExpand = box(c, "Expanded").value() != 0 ? 10 : 1;
    showinput(c);
}

void Expand2_Click(state::Context& c) {
    c.m.ExpandAnalysis = static_cast<state::Flag>(box(c, "Expand2").value());
    const double step = 2.0 * c.m.PlotWidth / c.m.SampleCount;
    const double last = c.m.SampleCount / 2 - 4;
    if (c.m.ExpandAnalysis == 0) {
        c.m.BinStep = step;
        c.m.LastBin = last;
    } else {
        c.m.BinStep = 10 * step;
        c.m.LastBin = last / 10;
    }
    Analysis(c);
}

} // namespace

void showinput(state::Context& c) {
    showDateTime(c);
    analysis::drawInputPlot(c.m, box(c, "SyncButton").ticked(), c.main.canvas());
}

void Analysis(state::Context& c) {
    state::ShownBatch& shown = c.shown;
    shown.amplified = c.m.NormalScaling != 1;
    if (!shown.amplified) {
        const analysis::Scaling scaling = analysis::runEngine(c.m);
        analysis::drawAnalysisPlot(c.m, scaling, c.main.canvas());
        return;
    }
    // Amplified, the engine clips the lower half of Magnitude in place; what is read
    // off the plot is the analysis' values, so they are kept before the clipping.
    const state::Flag mode = c.m.NormalScaling;
    c.m.NormalScaling = 1;
    try {
        analysis::runEngine(c.m);
    } catch (...) {
        c.m.NormalScaling = mode;
        throw;
    }
    c.m.NormalScaling = mode;
    const int half = c.m.SampleCount / 2;
    std::copy(c.m.Magnitude.data(), c.m.Magnitude.data() + half + 1, shown.unclipped.data());
    const analysis::Scaling scaling = analysis::scaleMagnitudes(c.m);
    analysis::drawAnalysisPlot(c.m, scaling, c.main.canvas());
}

void wireDisplayOptions(state::Context& c) {
    box(c, "BarGraphOn").onClick([&c] { BarGraphOn_Click(c); });
    box(c, "OverlayIt").onClick([&c] { OverlayIt_Click(c); });
    box(c, "Amplified").onClick([&c] { Amplified_Click(c); });
    box(c, "Expanded").onClick([&c] { Expanded_Click(c); });
    box(c, "Expand2").onClick([&c] { Expand2_Click(c); });
}

} // namespace zentrova::core
