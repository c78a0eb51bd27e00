#include <gtest/gtest.h>

#include <cmath>

#include "analysis/analysis_plot.h"
#include "analysis/input_plot.h"
#include "core/plot_procedures.h"
#include "tests/core/app_fixture.h"
#include "toolkit/recording_canvas.h"

namespace zentrova::testing {
namespace {

namespace tk = toolkit;
namespace colors = toolkit::colors;
using Kind = tk::RecordingCanvas::Kind;

class PlotsTest : public AppFixture {
protected:
    void SetUp() override {
        writeSupport("ZentrovaClear.txt", "x\r\n");
        writeSupport("ZentrovaHistory.txt", "C:\\\r\n");
        ASSERT_TRUE(start());
        mainForm().setCanvas(&canvas);
    }
    void setSamples(int from, int to, int value) {
        for (int i = from; i <= to; ++i) {
            m().Samples[static_cast<std::size_t>(i)] = static_cast<state::Int16>(value);
        }
    }
    void click(const char* box) {
        app().gate().run([&] { mainForm().get<tk::CheckBox>(box).userClick(); });
    }
    std::vector<tk::RecordingCanvas::Primitive> lines(tk::Color colour) const {
        std::vector<tk::RecordingCanvas::Primitive> out;
        for (const auto& p : canvas.withColor(colour)) {
            if (p.kind == Kind::Line) {
                out.push_back(p);
            }
        }
        return out;
    }
    tk::RecordingCanvas canvas;
};

TEST_F(PlotsTest, SyncStartsAtTheFirstFallThroughTheLevelAfterARise) {
    const int start[] = {200, 100, 100, 200, 200, 100};
    for (int i = 0; i < 6; ++i) {
        m().Samples[static_cast<std::size_t>(i + 1)] = static_cast<state::Int16>(start[i]);
    }
    EXPECT_EQ(analysis::inputStart(m(), true), 6);
    EXPECT_EQ(analysis::inputStart(m(), false), 1);
    setSamples(1, 2048, 130);
    EXPECT_EQ(analysis::inputStart(m(), true), 1001);
    setSamples(1, 1000, 100); // falls below, never rises again within the limit
    EXPECT_EQ(analysis::inputStart(m(), true), 1001);
}

TEST_F(PlotsTest, SyncWithoutALowSampleShowsSamples1001To1595) {
    setSamples(1, 2048, 200);
    m().Samples[1001] = 10;
    m().Samples[1595] = 20;
    m().Samples[1596] = 30;
    mainForm().get<tk::CheckBox>("SyncButton").setValue(1);
    core::showinput(app().context());
    const auto yellow = lines(colors::Yellow);
    ASSERT_EQ(yellow.size(), 595u);
    EXPECT_EQ(yellow.front().y2, 240 + 5 * (1.2 * 10));
    EXPECT_EQ(yellow.back().y2, 240 + 5 * (1.2 * 20));
}

TEST_F(PlotsTest, InputPlotPointsStepsAndClearingStrips) {
    const struct {
        int expand;
        std::size_t points;
        double step;
        double lastX;
    } cases[] = {{1, 595, 10, 6070}, {10, 59, 100, 6020}};
    for (const auto& c : cases) {
        canvas.clear();
        m().InputExpand = static_cast<state::Int16>(c.expand);
        setSamples(1, 2048, 255);
        m().Samples[1] = 0;
        core::showinput(app().context());
        const auto yellow = lines(colors::Yellow);
        ASSERT_EQ(yellow.size(), c.points);
        // The first line is a single point: sample 1 at PlotLeft + step.
        EXPECT_EQ(yellow[0].x1, 120 + c.step);
        EXPECT_EQ(yellow[0].x2, 120 + c.step);
        EXPECT_EQ(yellow[0].y1, 240);
        EXPECT_EQ(yellow[1].y2, 240 + 5 * (1.2 * 255)); // 1770
        EXPECT_EQ(yellow.back().x2, c.lastX);
        const auto navy = canvas.withColor(colors::Navy);
        ASSERT_EQ(navy.size(), c.points + 1);
        EXPECT_EQ(navy[0], (tk::RecordingCanvas::Primitive{
                               Kind::Box, 118, 240, 120 + 30.0 * c.expand, 1805, colors::Navy}));
        for (std::size_t i = 1; i < navy.size(); ++i) {
            EXPECT_LE(navy[i].x2, 6135);
            EXPECT_LE(navy[i].x2 - navy[i].x1, 20 * c.expand);
        }
        if (c.expand == 10) {
            EXPECT_EQ(navy[56].x1, 5920);
            EXPECT_EQ(navy[56].x2, 6120); // the 56th strip is whole
            EXPECT_EQ(navy[57].x1, 6020);
            EXPECT_EQ(navy[57].x2, 6135); // from the 57th on the strip is cut
        }
    }
    EXPECT_EQ(mainForm().get<tk::Label>("DateLabel").caption(), "12-15-2001");
}

TEST_F(PlotsTest, ZeroBatchDrawsEveryBinOnTheBottomOfTheBand) {
    core::Analysis(app().context());
    const auto white = lines(colors::White);
    ASSERT_EQ(white.size(), 506u); // bins 3..508
    for (const auto& l : white) {
        ASSERT_EQ(l.y1, 5505);
        ASSERT_EQ(l.y2, 5505);
    }
    EXPECT_EQ(white[0].x1, 120 + 11.748046875);
    EXPECT_EQ(white[0].x2, 120 + 2 * 11.748046875);
}

TEST_F(PlotsTest, AFlatSpectrumIsDrawnOnTheBottomOfTheBand) {
    for (int i = 1; i <= 1024; ++i) {
        m().Magnitude[static_cast<std::size_t>(i)] = 77.0;
    }
    analysis::Scaling flat{77.0, 77.0, 0.0, 77.0};
    analysis::drawAnalysisPlot(m(), flat, canvas);
    for (const auto& l : lines(colors::White)) {
        ASSERT_EQ(l.y1, 5505);
        ASSERT_EQ(l.y2, 5505);
        ASSERT_TRUE(std::isfinite(l.x1));
    }
}

TEST_F(PlotsTest, TheLargestOfBins1To512ReachesTheTopOnlyWhenItIsDrawn) {
    for (int i = 1; i <= 512; ++i) {
        m().Magnitude[static_cast<std::size_t>(i)] = 10.0 + i % 7;
    }
    m().Magnitude[100] = 500.0;
    analysis::Scaling s{10.0, 500.0, 490.0, 10.0};
    EXPECT_EQ(analysis::binY(m(), s, 500.0), 2040);
    EXPECT_EQ(analysis::binY(m(), s, 10.0), 5505);
    analysis::drawAnalysisPlot(m(), s, canvas);
    double highest = 1e9;
    for (const auto& l : lines(colors::White)) {
        highest = std::min({highest, l.y1, l.y2});
    }
    EXPECT_EQ(highest, 2040);
}

TEST_F(PlotsTest, BarModeStandsEachBinOneStepFurtherLeft) {
    click("BarGraphOn");
    const auto white = lines(colors::White);
    ASSERT_FALSE(white.empty());
    EXPECT_EQ(white[0].x1, 131.748046875);
    EXPECT_EQ(white[0].x2, 131.748046875);
    EXPECT_EQ(white[0].y1, 5505);
    EXPECT_EQ(m().BarGraph, 1);
}

TEST_F(PlotsTest, ExpandedAnalysisDrawsBins3To51WithCutClearingRectangles) {
    click("Expand2");
    EXPECT_EQ(m().BinStep, 117.48046875);
    EXPECT_EQ(m().LastBin, 50.8);
    const auto white = lines(colors::White);
    ASSERT_EQ(white.size(), 49u);
    EXPECT_EQ(white.back().x2, 117.48046875 * 50 + 120);
    const auto navy = canvas.withColor(colors::Navy);
    EXPECT_EQ(navy.back().kind, Kind::Box);
    EXPECT_EQ(navy.back().x2, 6135);
    EXPECT_EQ(navy.back().y2, 5525);
    click("Expand2");
    EXPECT_EQ(m().BinStep, 11.748046875);
    EXPECT_EQ(m().LastBin, 508);
}

TEST_F(PlotsTest, OverlayClearsNothingAndUntickingRedrawsClearing) {
    click("OverlayIt");
    EXPECT_TRUE(canvas.withColor(colors::Navy).empty());
    EXPECT_FALSE(lines(colors::White).empty());
    canvas.clear();
    click("OverlayIt");
    EXPECT_EQ(canvas.withColor(colors::Navy).size(), 1u + 506u);
}

TEST_F(PlotsTest, AmplifyCountsAGreyedBoxAsNotTicked) {
    const struct {
        int value;
        int normal;
    } cases[] = {{1, 0}, {0, 1}, {2, 1}};
    for (const auto& c : cases) {
        app().gate().run([&] { mainForm().get<tk::CheckBox>("Amplified").setValue(c.value); });
        EXPECT_EQ(m().NormalScaling, c.normal) << c.value;
    }
}

TEST_F(PlotsTest, InputExpandRedrawsOnlyTheInputPlot) {
    click("Expanded");
    EXPECT_EQ(m().InputExpand, 10);
    EXPECT_EQ(lines(colors::Yellow).size(), 59u);
    EXPECT_TRUE(lines(colors::White).empty());
    click("Expanded");
    EXPECT_EQ(m().InputExpand, 1);
}

TEST_F(PlotsTest, AmplifiedSineClipsAtTheTopOfTheBand) {
    for (int n = 1; n <= 1024; ++n) {
        m().Samples[static_cast<std::size_t>(n)] = static_cast<state::Int16>(
            std::lround(127.5 + 127.5 * std::sin(2 * M_PI * 50 * (n - 1) / 1024.0)));
    }
    click("Amplified");
    EXPECT_EQ(m().Magnitude[51], 3465); // clipped in place
    double highest = 1e9;
    for (const auto& l : lines(colors::White)) {
        highest = std::min({highest, l.y1, l.y2});
    }
    EXPECT_EQ(highest, 2040);
}

} // namespace
} // namespace zentrova::testing
