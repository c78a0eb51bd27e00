// The spectrum with its extras in the started program: with every extra off it is drawn
// primitive for primitive as without them; the average replaces the batch and is what
// the readout and the CSV read; peak hold is drawn beneath the batch; the markers are
// drawn at their bins and their difference is read out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis_plot.h"
#include "core/plot_procedures.h"
#include "measure/number_text.h"
#include "measure/plot_bins.h"
#include "measure/plot_csv.h"
#include "measure/shown_values.h"
#include "measure/spectrum_readout.h"
#include "tests/core/app_fixture.h"
#include "tests/support/text_lines.h"
#include "toolkit/recording_canvas.h"

namespace zentrova::testing {
namespace {

namespace tk = toolkit;
namespace colors = toolkit::colors;

class SpectrumExtrasTest : public AppFixture {
protected:
    void SetUp() override {
        writeSupport("ZentrovaClear.txt", "Zentrova first loaded 01-01-2001 00:00:00\r\n");
        writeSupport("ZentrovaHistory.txt", "C:\\\r\n");
        ASSERT_TRUE(start());
        mainForm().setCanvas(&canvas);
    }
    state::Context& c() { return app().context(); }
    measure::SpectrumExtras& extras() { return app().spectrumExtras(); }
    // A new batch from the unit at the Normal rate: a tone at bin 101 (frequency index
    // 100) of the given amplitude over a little ripple, drawn as the program draws it.
    void land(double amplitude, double ripple = 2.0, const std::string& source = "P-Zentrova unit",
              const std::string& origin = "") {
        for (int n = 0; n < 1024; ++n) {
            const double v = 127.5 + amplitude * std::sin(2 * std::numbers::pi * 100 * n / 1024) +
                             ripple * std::sin(2 * std::numbers::pi * 300.5 * n / 1024);
            m().Samples[static_cast<std::size_t>(n + 1)] =
                static_cast<state::Int16>(std::lround(v));
        }
        c().shown.taken = true;
        ++c().shown.serial;
        c().shown.source = source;
        c().shown.origin = origin;
        c().shown.scalePair = 1;
        c().shown.stride = 1;
        c().shown.when = {2026, 12, 16, 15, 30, 5};
        redraw();
    }
    void redraw() {
        canvas.clear();
        c().call.Analysis();
    }
    tk::RecordingCanvas canvas;
};

TEST_F(SpectrumExtrasTest, WithEveryExtraOffTheSpectrumIsDrawnAsWithoutThem) {
    // Everything on for a while, then off again: nothing of it stays in the drawing.
    extras().setAverageLength(16);
    extras().setPeakHold(true);
    extras().markers().a = 101;
    land(120.0);
    land(60.0);
    extras().setAverageLength(0);
    extras().setPeakHold(false);
    extras().clearMarkers();
    // The first drawing after clears the whole panel of what they drew, also where the
    // plot's own clearing leaves gaps between its lines on a screen of finer pixels.
    redraw();
    ASSERT_FALSE(canvas.primitives().empty());
    const double left = m().PlotLeft;
    const double top = m().PlotTop;
    EXPECT_EQ(canvas.primitives().front(),
              (tk::RecordingCanvas::Primitive{tk::RecordingCanvas::Kind::Box, left, top,
                                              left + m().PlotWidth, top + m().PlotHeight + 20,
                                              colors::Navy}));
    for (const bool amplified : {false, true}) {
        for (const int bars : {0, 1}) {
            m().NormalScaling = amplified ? 0 : 1;
            m().BarGraph = static_cast<state::Flag>(bars);
            land(100.0);
            const auto withExtras = canvas.primitives();
            canvas.clear();
            core::Analysis(c());
            EXPECT_EQ(withExtras, canvas.primitives())
                << "amplified " << amplified << " bars " << bars;
        }
    }
}

// A canvas that notes what Magnitude holds at bin 101 whenever something is drawn.
class WatchingCanvas : public tk::Canvas {
public:
    explicit WatchingCanvas(const state::ZentrovaModule1& m) : m_(m) {}
    void line(double, double, double, double, tk::Color) override {
        seen.push_back(m_.Magnitude[101]);
    }
    void box(double, double, double, double, tk::Color) override {
        seen.push_back(m_.Magnitude[101]);
    }
    std::vector<double> seen;

private:
    const state::ZentrovaModule1& m_;
};

// While the average is drawn, Magnitude holds the batch's own values throughout, not
// only once the drawing is done.
TEST_F(SpectrumExtrasTest, MagnitudeHoldsTheBatchWhileTheAverageIsDrawn) {
    extras().setAverageLength(4);
    land(100.0);
    land(50.0);
    const double batch = m().Magnitude[101];
    WatchingCanvas watching(m());
    mainForm().setCanvas(&watching);
    c().call.Analysis();
    mainForm().setCanvas(&canvas);
    ASSERT_FALSE(watching.seen.empty());
    for (const double v : watching.seen) {
        ASSERT_DOUBLE_EQ(v, batch) << "Magnitude held something else while the plot was drawn";
    }
}

TEST_F(SpectrumExtrasTest, TheAverageIsDrawnReadOutAndSavedBesideTheBatch) {
    extras().setAverageLength(4);
    land(100.0);
    land(50.0);
    // The batch in hand is the weaker; the plot and the readout show the average.
    const double* values = measure::analysedValues(c());
    const double batch = extras().live()[101];
    EXPECT_NEAR(values[101], std::sqrt((batch * batch * 4 + batch * batch) / 2), batch * 0.01);
    EXPECT_DOUBLE_EQ(m().Magnitude[101], batch) << "Magnitude keeps the batch's own values";
    EXPECT_NE(measure::readoutText(c(), 101, &extras()).find("(average of 2 of 4 batches)"),
              std::string::npos);

    // A redraw of the same batch (a display box clicked) does not count it again.
    mainForm().get<tk::CheckBox>("BarGraphOn").setValue(1);
    EXPECT_EQ(extras().averagedCount(), 2);

    const auto csv = linesOf(measure::spectrumCsv(c(), &extras()));
    ASSERT_GT(csv.size(), 3u);
    EXPECT_NE(csv[0].find("average of 2 of 4 batches"), std::string::npos) << csv[0];
    EXPECT_EQ(csv[1], "frequency_hz,magnitude,average");
    const auto row = csv[1 + 101];
    std::istringstream fields(row);
    std::string hz, own, average;
    std::getline(fields, hz, ',');
    std::getline(fields, own, ',');
    std::getline(fields, average, ',');
    EXPECT_NEAR(std::stod(own), batch, 1e-6) << row;
    EXPECT_NEAR(std::stod(average), values[101], 1e-6) << row;

    // Switched off, the batch alone is shown again.
    extras().setAverageLength(0);
    redraw();
    EXPECT_NEAR(measure::analysedValues(c())[101], batch, 1e-9);
    EXPECT_EQ(linesOf(measure::spectrumCsv(c(), &extras()))[1], "frequency_hz,magnitude");
}

// Two recordings of one name in two folders are two signals: the second starts the
// average and peak hold again, and going on with it averages it alone.
TEST_F(SpectrumExtrasTest, AFileOfTheSameNameFromAnotherFolderStartsTheAverageAndPeakHoldAgain) {
    extras().setAverageLength(4);
    extras().setPeakHold(true);
    land(100.0, 2.0, "X.TZA", "C:\\A\\X.TZA");
    land(100.0, 2.0, "X.TZA", "C:\\A\\X.TZA");
    EXPECT_EQ(extras().averagedCount(), 2);
    land(10.0, 2.0, "X.TZA", "C:\\B\\X.TZA");
    EXPECT_EQ(extras().averagedCount(), 1);
    ASSERT_NE(extras().held(), nullptr);
    EXPECT_DOUBLE_EQ(extras().held()[101], extras().live()[101])
        << "the louder file's line is held no longer";
    land(10.0, 2.0, "X.TZA", "C:\\B\\X.TZA");
    EXPECT_EQ(extras().averagedCount(), 2);
}

TEST_F(SpectrumExtrasTest, PeakHoldIsDrawnBeneathTheBatchInItsOwnColourAndSavedInItsColumn) {
    extras().setPeakHold(true);
    land(120.0);
    land(30.0);
    const auto held = canvas.withColor(core::kPeakHoldColor);
    const auto live = canvas.withColor(colors::White);
    ASSERT_EQ(held.size(), live.size());
    // Each step draws the held value first, then the batch over it.
    const auto& all = canvas.primitives();
    const auto firstHeld = std::find(all.begin(), all.end(), held.front());
    const auto firstLive = std::find(all.begin(), all.end(), live.front());
    EXPECT_LT(firstHeld, firstLive);
    // The tone's step: the held line stands higher (a smaller y) than the batch's, and
    // every held line lies within the band.
    const int step = 101 - 3;
    EXPECT_LT(held[step].y2, live[step].y2 - 100);
    for (const auto& p : held) {
        EXPECT_GE(p.y2, m().PlotTop - 1e-9);
    }

    const auto csv = linesOf(measure::spectrumCsv(c(), &extras()));
    EXPECT_EQ(csv[1], "frequency_hz,magnitude,peak_hold");

    // Amplified, both traces are clipped to the band.
    canvas.clear();
    mainForm().get<tk::CheckBox>("Amplified").setValue(1);
    ASSERT_FALSE(canvas.withColor(core::kPeakHoldColor).empty());
    for (const auto& p : canvas.withColor(core::kPeakHoldColor)) {
        EXPECT_GE(p.y2, m().PlotTop - 1e-9);
    }
}

TEST_F(SpectrumExtrasTest, MarkersAreDrawnAtTheirBinsAndTheirDifferenceIsReadOut) {
    land(100.0);
    extras().markers().a = 101;
    extras().markers().b = 302; // the ripple (frequency index 300.5 lies between 301 and 302)
    redraw();
    for (const int bars : {0, 1}) {
        m().BarGraph = static_cast<state::Flag>(bars);
        redraw();
        const auto a = canvas.withColor(core::kMarkerAColor);
        const auto b = canvas.withColor(core::kMarkerBColor);
        ASSERT_FALSE(a.empty());
        ASSERT_FALSE(b.empty());
        // The first stroke is the line through the panel, where the plot puts the bin.
        EXPECT_DOUBLE_EQ(a[0].x1, measure::drawnX(m(), 101));
        EXPECT_DOUBLE_EQ(a[0].y1, m().PlotTop);
        EXPECT_DOUBLE_EQ(a[0].y2, m().PlotTop + m().PlotHeight);
        EXPECT_DOUBLE_EQ(b[0].x1, measure::drawnX(m(), 302));
    }
    const std::string readout = measure::readoutText(c(), 150, &extras());
    const std::string difference = measure::markerDifferenceText(c(), extras());
    EXPECT_NE(readout.find("\n" + difference), std::string::npos) << readout;
    // The levels are the lines' own: a ripple of 2 counts against a tone of 100.
    const double width = measure::binWidth(m(), *measure::shownSampleRate(c()));
    const std::string start = "B \u2212 A: " + measure::frequencyText(201 * width, width) + "   ";
    ASSERT_EQ(difference.substr(0, start.size()), start);
    EXPECT_NEAR(std::stod(difference.substr(start.size())), 20 * std::log10(2.0 / 100.0), 0.15)
        << difference;
    EXPECT_NE(difference.find(" dB"), std::string::npos);

    // Off the trace while the display is expanded: not drawn.
    extras().markers().a = 40;
    mainForm().get<tk::CheckBox>("Expand2").setValue(1);
    redraw();
    EXPECT_TRUE(canvas.withColor(core::kMarkerBColor).empty());
    EXPECT_FALSE(canvas.withColor(core::kMarkerAColor).empty());

    extras().clearMarkers();
    redraw();
    EXPECT_TRUE(canvas.withColor(core::kMarkerAColor).empty());
    EXPECT_EQ(measure::markerDifferenceText(c(), extras()), "");
}

} // namespace
} // namespace zentrova::testing
