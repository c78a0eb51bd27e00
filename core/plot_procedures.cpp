#include "core/plot_procedures.h"

#include <algorithm>

#include "analysis/analysis_plot.h"
#include "analysis/engine.h"
#include "analysis/input_plot.h"
#include "analysis/scaling_values.h"
#include "core/main_window.h"
#include "measure/plot_bins.h"
#include "measure/shown_values.h"

namespace zentrova::core {

namespace tk = toolkit;

namespace {

tk::CheckBox& box(state::Context& c, const char* name) {
    return c.main.get<tk::CheckBox>(name);
}

// Draws the spectrum again as the program draws it, with whatever it adds.
void redraw(state::Context& c) {
    if (c.call.Analysis) {
        c.call.Analysis();
    } else {
        Analysis(c);
    }
}

void BarGraphOn_Click(state::Context& c) {
    c.m.BarGraph = static_cast<state::Flag>(box(c, "BarGraphOn").value());
    redraw(c);
}

void OverlayIt_Click(state::Context& c) {
    c.m.Overlay = static_cast<state::Flag>(box(c, "OverlayIt").value());
    redraw(c);
}

void Amplified_Click(state::Context& c) {
    // A greyed box (value 2) counts as not ticked.
    c.m.NormalScaling = static_cast<state::Flag>((box(c, "Amplified").value() + 1) & 1);
    redraw(c);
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
    redraw(c);
}

void plainAnalysis(state::Context& c);

// Runs the engine with the display's clipping left out: Magnitude holds the analysis'
// values of every bin.
void runUnclipped(state::Context& c) {
    const state::Flag mode = c.m.NormalScaling;
    c.m.NormalScaling = 1;
    try {
        analysis::runEngine(c.m);
    } catch (...) {
        c.m.NormalScaling = mode;
        throw;
    }
    c.m.NormalScaling = mode;
}

// A letter drawn in strokes, its top left corner at (x, y): "A" or "B", 6 by 8 pixels.
void drawLetter(tk::Canvas& canvas, char letter, double x, double y, tk::Color color) {
    const double w = 6 * tk::kTwipsPerPixel;
    const double h = 8 * tk::kTwipsPerPixel;
    const auto stroke = [&](double x1, double y1, double x2, double y2) {
        canvas.line(x + x1 * w, y + y1 * h, x + x2 * w, y + y2 * h, color);
    };
    if (letter == 'A') {
        stroke(0, 1, 0.5, 0);
        stroke(0.5, 0, 1, 1);
        stroke(0.25, 0.55, 0.75, 0.55);
        return;
    }
    stroke(0, 0, 0, 1);
    stroke(0, 0, 0.7, 0);
    stroke(0.7, 0, 1, 0.2);
    stroke(1, 0.2, 0.7, 0.48);
    stroke(0, 0.48, 0.7, 0.48);
    stroke(0.7, 0.48, 1, 0.72);
    stroke(1, 0.72, 0.7, 1);
    stroke(0.7, 1, 0, 1);
}

// Each marker as a thin line through the panel at its bin, its letter at the top.
void drawMarkers(state::Context& c, const measure::Markers& markers) {
    const int last = analysis::lastPlottedBin(c.m);
    const double top = c.m.PlotTop;
    const double bottom = c.m.PlotTop + c.m.PlotHeight;
    const auto draw = [&](const std::optional<int>& bin, char letter, tk::Color color) {
        if (!bin || *bin < 3 || *bin > last) {
            return; // off the trace while the display is expanded
        }
        const double x = measure::drawnX(c.m, *bin);
        c.main.canvas().line(x, top, x, bottom, color);
        const double right = c.m.PlotLeft + c.m.PlotWidth;
        const double labelX = x + 8 * tk::kTwipsPerPixel <= right ? x + 2 * tk::kTwipsPerPixel
                                                                  : x - 8 * tk::kTwipsPerPixel;
        drawLetter(c.main.canvas(), letter, labelX, top + 2 * tk::kTwipsPerPixel, color);
    };
    draw(markers.a, 'A', kMarkerAColor);
    draw(markers.b, 'B', kMarkerBColor);
}

} // namespace

void showinput(state::Context& c) {
    showDateTime(c);
    analysis::drawInputPlot(c.m, box(c, "SyncButton").ticked(), c.main.canvas());
}

void Analysis(state::Context& c) {
    plainAnalysis(c);
}

tk::Rect inputPanel(const state::ZentrovaModule1& m) {
    return {m.PlotLeft, m.InputTop, m.PlotWidth, m.InputHeight};
}

tk::Rect analysisPanel(const state::ZentrovaModule1& m) {
    return {m.PlotLeft, m.PlotTop, m.PlotWidth, static_cast<int>(m.PlotHeight)};
}

std::string batchSourceKey(const state::Context& c) {
    const state::ShownBatch& b = c.shown;
    return b.source + "|" + b.origin + "|" + (b.scalePair ? std::to_string(*b.scalePair) : "-") +
           "|" + (b.rateHz ? std::to_string(*b.rateHz) : "-") + "|" + std::to_string(b.stride) +
           "|" + std::to_string(c.m.SampleCount) + "|channel " + std::to_string(c.m.ChannelCommand);
}

namespace {

// The extras take each batch in with its samples, for the lines' true levels.
void landBatch(state::Context& c, measure::SpectrumExtras& extras, const double* values) {
    extras.land(c.shown.serial, batchSourceKey(c), values, c.m.SampleCount / 2,
                measure::shownSamples(c), measure::shownScale(c));
}

} // namespace

void Analysis(state::Context& c, measure::SpectrumExtras& extras) {
    // The plot clears ahead of its trace line by line, which takes the trace of the
    // batch before away but may leave parts of a marker or a held trace between its
    // lines: after a drawing with extras, the panel is cleared whole first.
    if (extras.drawnWithExtras() && c.m.Overlay == 0) {
        c.main.canvas().box(c.m.PlotLeft, c.m.PlotTop, c.m.PlotLeft + c.m.PlotWidth,
                            c.m.PlotTop + c.m.PlotHeight + 20, tk::colors::Navy);
    }
    extras.noteDrawn(extras.shapesPlot());
    if (!extras.shapesPlot()) {
        plainAnalysis(c);
        if (c.shown.taken) {
            landBatch(c, extras, measure::analysedValues(c));
        }
        return;
    }
    state::ShownBatch& shown = c.shown;
    shown.amplified = c.m.NormalScaling != 1;
    runUnclipped(c);
    const int half = c.m.SampleCount / 2;
    double* magnitude = c.m.Magnitude.data();
    if (shown.taken) {
        landBatch(c, extras, magnitude);
    }
    // The plot draws the average where it is on, from a room of its own: Magnitude holds
    // the batch's own values throughout.
    const double* average = extras.averaged();
    shown.showsAverage = average != nullptr && extras.half() == half;
    std::vector<double> averageDrawn;
    if (shown.showsAverage) {
        averageDrawn.assign(average, average + half + 1);
        averageDrawn[0] = magnitude[0];
    }
    double* values = shown.showsAverage ? averageDrawn.data() : magnitude;
    std::copy(values, values + half + 1, shown.unclipped.data());
    std::vector<double> held;
    if (const double* h = extras.held(); h != nullptr && extras.half() == half) {
        held.assign(h, h + half + 1);
    }
    analysis::Scaling scaling = analysis::scaleValues(c.m, values);
    if (shown.amplified) {
        for (double& v : held) {
            v = std::min(v, c.m.ClipLevel);
        }
    } else if (!held.empty()) {
        // The held trace stands at or above the batch: the band reaches its top.
        const double top = *std::max_element(held.begin() + 1, held.end());
        scaling = analysis::normalScaling(scaling.ScaleMin, std::max(scaling.ScaleMax, top));
    }
    analysis::drawAnalysisPlot(c.m, scaling, c.main.canvas(), values,
                               held.empty() ? nullptr : held.data(), kPeakHoldColor);
    drawMarkers(c, extras.markers());
    if (shown.showsAverage) {
        analysis::scaleMagnitudes(c.m); // the batch's own, clipped as the display clips it
    }
}

namespace {

void plainAnalysis(state::Context& c) {
    state::ShownBatch& shown = c.shown;
    shown.amplified = c.m.NormalScaling != 1;
    shown.showsAverage = false;
    if (!shown.amplified) {
        const analysis::Scaling scaling = analysis::runEngine(c.m);
        analysis::drawAnalysisPlot(c.m, scaling, c.main.canvas());
        return;
    }
    // Amplified, the engine clips the lower half of Magnitude in place; what is read
    // off the plot is the analysis' values, so they are kept before the clipping.
    runUnclipped(c);
    const int half = c.m.SampleCount / 2;
    std::copy(c.m.Magnitude.data(), c.m.Magnitude.data() + half + 1, shown.unclipped.data());
    const analysis::Scaling scaling = analysis::scaleMagnitudes(c.m);
    analysis::drawAnalysisPlot(c.m, scaling, c.main.canvas());
}

} // namespace

void wireDisplayOptions(state::Context& c) {
    box(c, "BarGraphOn").onClick([&c] { BarGraphOn_Click(c); });
    box(c, "OverlayIt").onClick([&c] { OverlayIt_Click(c); });
    box(c, "Amplified").onClick([&c] { Amplified_Click(c); });
    box(c, "Expanded").onClick([&c] { Expanded_Click(c); });
    box(c, "Expand2").onClick([&c] { Expand2_Click(c); });
}

} // namespace zentrova::core
