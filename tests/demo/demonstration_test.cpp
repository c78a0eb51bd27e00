// The demonstration window against the started program, with the fake clock and the
// recording canvas: opening, pacing by slider value, the rounds and their labels, the
// boxes' clearing and magnify factors, the finish, Exit, and a batch that changes
// between steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "analysis/engine.h"
#include "demo/demonstration.h"
#include "link/simulated_unit.h"
#include "tests/core/app_fixture.h"
#include "toolkit/recording_canvas.h"

namespace zentrova::testing {
namespace {

namespace tk = toolkit;
using Primitive = tk::RecordingCanvas::Primitive;
using Kind = tk::RecordingCanvas::Kind;

// Fixture that starts the whole program on a simulated unit and leaves a batch ready to
// demonstrate. The tests work the windows as a user would, through the gate, and judge the result
// by the labels, the shared state m() and what the canvas recorded. Timers do not run by
// themselves here: a step of the demonstration happens only when a test calls tick().
class DemoTest : public AppFixture {
protected:
    void SetUp() override {
        writeSettings(" 888", " 1 ", "C:\\", workFolder());
        realPort = [](state::Int16) { return std::make_unique<link::SimulatedUnit>(); };
        ASSERT_TRUE(start());
        app().demoForm().setCanvas(&canvas);
        // A batch: a tone over mid-scale.
        for (int i = 1; i <= 2048; ++i) {
            // Samples are counted from 1. The sine swings by 90 about 128, so the values stay
            // between 38 and 218 and fit an unsigned byte.
            m().Samples[static_cast<std::size_t>(i)] =
                static_cast<state::Int16>(128 + std::lround(90 * std::sin(i * 0.3)));
        }
        // Demo refuses to open while this is 0, so the fixture sets it in place of a real transfer
        // from the unit.
        m().UnitReady = 1;
        // Whatever the start-up reported is dropped, so the message and beep counts in a test are
        // its own.
        platform.messages.clear();
        platform.beeps = 0;
    }

    tk::Form& demo() { return app().demoForm(); }
    template <class T> T& control(const char* name) { return demo().get<T>(name); }
    void run(const std::function<void()>& f) { app().gate().run(f); }
    void click(tk::Control& c) {
        run([&c] { c.userClick(); });
    }
    // The order matters. Demo must open the window first, the slider and Magnify must be set
    // before Start reads them, and the canvas is cleared last so that it holds only what the Start
    // click draws. That click already does the first step: one pair at slider 1, one group at 999,
    // the whole first round at 1000.
    void openAndStart(int rate, bool magnify = false) {
        click(app().mainForm().get<tk::CommandButton>("Demo"));
        run([&] { control<tk::Slider>("HScroll1").setValue(rate); });
        control<tk::CheckBox>("Magnify").setValue(magnify ? 1 : 0);
        canvas.clear();
        click(control<tk::CommandButton>("StartDemo"));
    }
    // The result tells whether the gate let the tick through. It is false during a wait and once
    // the timer has been stopped.
    bool tick() { return app().gate().tick(control<tk::Timer>("Timer1")); }
    const demo::DemoState& s() { return app().demonstration().demoState(); }
    // The finish is recognised by this label becoming visible, not by the timer, which Exit also
    // stops.
    bool finished() { return control<tk::Label>("Label12").visible(); }
    // Ticks until the run has finished; the number of ticks.
    int tickToEnd() {
        int ticks = 0;
        // The limit keeps a run that never ends from hanging the test. It suits the fast settings:
        // at slider 1, ten rounds of 512 pairs need more than 5000 ticks.
        while (control<tk::Timer>("Timer1").enabled() && ticks < 5000) {
            tick();
            ++ticks;
        }
        return ticks;
    }
    // Navy boxes covering a plot box's whole area.
    int clears(const char* shape) {
        const tk::Rect r = demo().get<tk::Shape>(shape).rect();
        // Shape rectangles hold a width and a height while primitives hold two corners, hence the
        // sums. A clearing of only part of the box, such as the strip drawn before each sample in
        // box 1, does not match and is not counted.
        const Primitive whole{Kind::Box,
                              double(r.left),
                              double(r.top),
                              double(r.left + r.width),
                              double(r.top + r.height),
                              tk::colors::Navy};
        return static_cast<int>(
            std::count(canvas.primitives().begin(), canvas.primitives().end(), whole));
    }
    std::vector<Primitive> inBox4(tk::Color colour) {
        std::vector<Primitive> out;
        for (const auto& p : canvas.withColor(colour)) {
            // Box 4 begins at y = 4920 and y grows downwards, so this keeps the lines lying wholly
            // inside it and drops the yellow trace of box 1. The small allowance keeps a line
            // whose peak lands on the top edge but for rounding.
            if (p.y1 >= 4920 - 1e-9 && p.y2 >= 4920 - 1e-9 && p.kind == Kind::Line) {
                out.push_back(p);
            }
        }
        return out;
    }

    tk::RecordingCanvas canvas;
    tk::RecordingCanvas mainCanvas; // the main window's, where a test needs it
};

TEST_F(DemoTest, BeforeAnyBatchDemoIsRefused) {
    // Undoes the fixture's ready flag, which is the state before any batch has arrived.
    m().UnitReady = 0;
    click(app().mainForm().get<tk::CommandButton>("Demo"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "There's no data to demonstrate on yet, input some via PIC unit or disk option");
    EXPECT_EQ(platform.messages[0].icon, tk::MsgIcon::Exclamation);
    EXPECT_EQ(platform.messages[0].beepsBefore, 1);
    EXPECT_FALSE(demo().visible());
    EXPECT_TRUE(canvas.primitives().empty());
}

TEST_F(DemoTest, OpeningEndsBothRunsAndDrawsTheBatch) {
    click(app().mainForm().get<tk::CheckBox>("ContinuousButton0"));
    ASSERT_TRUE(app().mainForm().get<tk::CheckBox>("ContinuousButton0").ticked());
    click(app().mainForm().get<tk::CommandButton>("Demo"));
    EXPECT_FALSE(app().mainForm().get<tk::CheckBox>("ContinuousButton0").ticked());
    EXPECT_TRUE(demo().visible());
    EXPECT_FALSE(control<tk::Timer>("Timer1").enabled());
    EXPECT_FALSE(finished());
    // Box 1: the left end cleared, then a strip and a yellow segment per sample.
    ASSERT_EQ(canvas.primitives().size(), 1u + 2 * 1024);
    // The first primitive is the clearing of the left end. The remaining 2048 are a strip and a
    // segment for each of 1024 samples.
    EXPECT_EQ(canvas.primitives()[0],
              (Primitive{Kind::Box, 118, 240, 150, 1695, tk::colors::Navy}));
    const auto yellow = canvas.withColor(tk::colors::Yellow);
    ASSERT_EQ(yellow.size(), 1024u);
    // Sample i stands at x = 8 * i + 120, so the last one ends at 8312. Its height is 5 * value +
    // 240: a mid-scale 128 gives 880, and 0 to 255 span 240 to 1515, inside the box.
    EXPECT_EQ(yellow[1023].x2, 8 * 1024 + 120);
    EXPECT_EQ(yellow[1023].y2, 5.0 * m().Samples[1024] + 240);
}

// At 1000 one call does a whole round. Start takes round 1 and leaves DemoRound at 2, so rounds 2
// to 10 need exactly nine ticks, and the ninth also finishes the run.
TEST_F(DemoTest, AtFastestStartDoesRoundOneAndNineTicksFinish) {
    openAndStart(1000);
    EXPECT_EQ(s().DemoRound, 2);
    EXPECT_EQ(control<tk::Label>("Label6").caption(), "Round 2");
    for (int t = 1; t <= 9; ++t) {
        EXPECT_FALSE(finished()) << t;
        ASSERT_TRUE(tick());
    }
    EXPECT_TRUE(finished());
    EXPECT_FALSE(control<tk::Timer>("Timer1").enabled());
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_TRUE(platform.waits.empty());
    EXPECT_EQ(control<tk::Label>("Label6").caption(), "Round 10");
    EXPECT_EQ(control<tk::Label>("Label7").caption(), "1");
}

// At 999 one call does one group, and round r has 1024 >> r of them: 512 in round 1, 256 in round
// 2, down to 1 in round 10.
TEST_F(DemoTest, RoundsTakeTheirGroupCountOfCallsAt999) {
    openAndStart(999);
    // Index 0 is a filler so that the index is the round number. Round 1 begins at 1 because the
    // Start click has already done its first group.
    std::vector<int> calls{0, 1};
    while (!finished()) {
        // Read before the tick, because the call that completes a round also moves DemoRound on
        // and must be counted for the round it worked in.
        const int before = s().DemoRound;
        tick();
        if (before <= 10) {
            if (calls.size() <= static_cast<std::size_t>(before)) {
                calls.push_back(0);
            }
            ++calls[static_cast<std::size_t>(before)];
        }
    }
    // The filler and ten rounds make 11 entries.
    ASSERT_EQ(calls.size(), 11u);
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(calls[static_cast<std::size_t>(r)], 1024 >> r) << "round " << r;
    }
    EXPECT_TRUE(platform.waits.empty());
}

TEST_F(DemoTest, AtSlowestEveryPairWaitsOneSecondFirst) {
    openAndStart(1);
    // The Start click does a pair as well, so one wait is on record before the first tick.
    EXPECT_EQ(platform.waits, std::vector<double>{1.0});
    // With the pair done by Start, these 511 ticks complete the 512 pairs of round 1, each with
    // its own wait.
    for (int t = 1; t < 512; ++t) {
        tick();
    }
    EXPECT_EQ(s().DemoRound, 2);
    EXPECT_EQ(platform.waits.size(), 512u);
    EXPECT_TRUE(std::all_of(platform.waits.begin(), platform.waits.end(),
                            [](double w) { return w == 1.0; }));
    // No tick runs during a wait.
    platform.onWait = [this](double) { EXPECT_FALSE(tick()); };
    // This tick enters a wait, and the hook then tries another tick from inside it. The gate must
    // refuse that one, or two steps would work on the same arrays at once.
    tick();
}

TEST_F(DemoTest, TheSpanLabelsFollowTheRounds) {
    openAndStart(999);
    EXPECT_EQ(control<tk::Label>("Label6").caption(), "Round 1");
    EXPECT_EQ(control<tk::Label>("Label7").caption(), "512");
    int seen = 1;
    while (!finished()) {
        tick();
        // DemoRound can pass 10 when the run ends while the labels stay at the last round, so only
        // the values up to 10 are compared with them.
        if (s().DemoRound > seen && s().DemoRound <= 10) {
            seen = s().DemoRound;
            EXPECT_EQ(control<tk::Label>("Label6").caption(), "Round " + std::to_string(seen));
            EXPECT_EQ(control<tk::Label>("Label7").caption(), std::to_string(1024 >> seen));
        }
    }
    EXPECT_EQ(seen, 10);
    EXPECT_EQ(control<tk::Label>("Label6").caption(), "Round 10");
    EXPECT_EQ(control<tk::Label>("Label7").caption(), "1");
}

// Without Magnify box 2 is cleared just once, so the bars of all rounds stay in it together. With
// Magnify the factor changes each round, and the box is cleared after rounds 1 to 9, giving 1 + 9
// = 10. The canvas is emptied by openAndStart, so the second pass counts from zero.
TEST_F(DemoTest, BoxesTwoAndThreeClearAsTheRoundsEnd) {
    for (const bool magnify : {false, true}) {
        openAndStart(1000, magnify);
        tickToEnd();
        ASSERT_TRUE(finished());
        EXPECT_EQ(clears("Shape2"), magnify ? 10 : 1) << magnify; // at Start, then rounds 1..9
        EXPECT_EQ(clears("Shape3"), 10) << magnify;               // never after round 10
        EXPECT_EQ(clears("Shape4"), 1) << magnify;
    }
}

// Every pair's bars, group by group at 999: box 2 shows Re(i) / 10 (green) and
// Im(i) / 10 (red) from its zero line, box 3 (|Re(i)| + |Im(i)|) / 25 up from 100
// above its bottom; Magnify multiplies them by 11 - round and 3 * (11 - round). Box 2's
// bars stop at half its height less 50 either way, box 3's at its height less 100.
TEST_F(DemoTest, BoxTwoAndThreeBarsAreTheValuesMagnifiedByRoundAndClipped) {
    constexpr double kMid = 2527.5;  // box 2's zero line
    constexpr double kReach = 677.5; // box 2: (1455 - 100) / 2
    constexpr double kFoot = 4715;   // box 3: its bottom less 100
    constexpr double kTop = 1355;    // box 3: its height less 100
    for (const bool magnify : {false, true}) {
        openAndStart(999, magnify); // Start does round 1's first group
        int clippedUp = 0, clippedDown = 0, free2 = 0, clipped3 = 0, free3 = 0;
        int mismatches = 0;
        std::string first;
        for (int round = 1; round <= 10; ++round) {
            // The number of groups in the round, which is also the distance between the two
            // elements of a pair: 512 in round 1, 128 in round 3, 1 in round 10.
            const int half = 512 >> (round - 1);
            // Magnify fades out over the run for box 2: the factor is 10 in round 1 and 1 in round
            // 10. Box 3 goes from 30 down to 3.
            const double f2 = magnify ? 11 - round : 1;
            const double f3 = magnify ? 3 * (11 - round) : 1;
            for (int group = 1; group <= half; ++group) {
                // The first group of round 1 was drawn by Start and is still on the canvas.
                // Clearing or ticking here for that group would lose it.
                if (round > 1 || group > 1) {
                    canvas.clear();
                    ASSERT_TRUE(tick());
                }
                std::vector<Primitive> box2, box3, want2, want3;
                for (const auto& p : canvas.primitives()) {
                    // Box 2's bars are the vertical lines that begin on its zero line. The test on
                    // y1 leaves out the red chord and marker that belong to box 1.
                    if (p.kind == Kind::Line && p.x1 == p.x2 && p.y1 == kMid &&
                        (p.color == tk::colors::Green || p.color == tk::colors::Red)) {
                        box2.push_back(p);
                    } else if (p.color == tk::colors::White) {
                        box3.push_back(p);
                    }
                }
                // Only the first element of each pair has bars. In round 1 a group is a single
                // pair, so i takes one value; in round 10 the only group holds 512 pairs and i
                // runs 1, 3, 5 up to 1023. The values are read after the tick, so the bars must
                // show the results of the step.
                for (int i = group; i <= 1024; i += 2 * half) {
                    const auto k = static_cast<std::size_t>(i);
                    const double x = 8.0 * i + 120;
                    for (const auto& [value, colour] : {std::pair{m().Re[k], tk::colors::Green},
                                                        std::pair{m().Im[k], tk::colors::Red}}) {
                        // For example, a value of 800 in round 1 gives a bar of 80 plain and 800
                        // magnified, and the second is cut to 677.5.
                        const double bar = value / 10 * f2;
                        clippedUp += bar > kReach;
                        clippedDown += bar < -kReach;
                        // Round 10 is left out because box 2's factor is 1 there with or without
                        // Magnify, so its bars would not show that the factor was applied. Bars of
                        // one unit or less are too short to tell much either.
                        free2 += round < 10 && std::abs(bar) > 1 && std::abs(bar) <= kReach;
                        want2.push_back({Kind::Line, x, kMid, x,
                                         kMid + std::clamp(bar, -kReach, kReach), colour});
                    }
                    // With Re = 300 and Im = -200 the sum of the absolute values is 500 and the
                    // bar 20, or 600 when magnified in round 1.
                    const double a = (std::abs(m().Re[k]) + std::abs(m().Im[k])) / 25 * f3;
                    clipped3 += a > kTop;
                    free3 += round < 10 && a > 1 && a <= kTop;
                    const double bx = 8.0 * m().ReorderTable[k] + 120;
                    want3.push_back(
                        {Kind::Line, bx, kFoot, bx, kFoot - std::min(a, kTop), tk::colors::White});
                }
                // The lists are compared in drawing order: element by element, and green before
                // red within an element. A missing, extra or reordered bar counts as a mismatch
                // too.
                if (box2 != want2 || box3 != want3) {
                    // Only the first differing group is described and the others are counted, as a
                    // single wrong factor could otherwise report hundreds of groups.
                    if (mismatches++ == 0) {
                        first = "round " + std::to_string(round) + " group " +
                                std::to_string(group) + ": " + std::to_string(box2.size()) +
                                " box 2 bars, " + std::to_string(box3.size()) + " box 3 bars";
                        for (std::size_t b = 0; b < std::min(box2.size(), want2.size()); ++b) {
                            if (box2[b] != want2[b]) {
                                first += "; box 2 bar " + std::to_string(b) + " ends at " +
                                         std::to_string(box2[b].y2) + ", not " +
                                         std::to_string(want2[b].y2);
                                break;
                            }
                        }
                        for (std::size_t b = 0; b < std::min(box3.size(), want3.size()); ++b) {
                            if (box3[b] != want3[b]) {
                                first += "; box 3 bar " + std::to_string(b) + " ends at " +
                                         std::to_string(box3[b].y2) + ", not " +
                                         std::to_string(want3[b].y2);
                                break;
                            }
                        }
                    }
                }
            }
        }
        EXPECT_TRUE(finished());
        EXPECT_EQ(mismatches, 0) << (magnify ? "magnified, " : "") << "first at " << first;
        // The batch reaches both limits of box 2 and the top of box 3, and leaves bars
        // short of them in the rounds that Magnify multiplies.
        EXPECT_GT(clippedUp, 0) << magnify;
        EXPECT_GT(clippedDown, 0) << magnify;
        EXPECT_GT(clipped3, 0) << magnify;
        EXPECT_GT(free2, 0) << magnify;
        EXPECT_GT(free3, 0) << magnify;
    }
}

// The demonstration takes the plain steps one pair at a time; the engine takes a
// shorter road and rounds differently, within a millionth of the largest magnitude.
TEST_F(DemoTest, TheFinishedRunHasTheEnginesMagnitudes) {
    openAndStart(1000);
    tickToEnd();
    // The engine works on a copy, so the magnitudes the demonstration left in m() are still there
    // to compare.
    auto reference = std::make_unique<state::ZentrovaModule1>(m());
    analysis::runEngine(*reference);
    // One absolute tolerance serves every bin: with a largest magnitude of 100000 each may differ
    // by 0.1. Bins near zero hold mostly rounding error and could not meet a limit relative to
    // themselves.
    const double tolerance =
        *std::max_element(&reference->Magnitude[1], &reference->Magnitude[1023]) * 1e-6;
    for (int k = 1; k <= 1023; ++k) {
        ASSERT_NEAR(m().Magnitude[static_cast<std::size_t>(k)],
                    reference->Magnitude[static_cast<std::size_t>(k)], tolerance)
            << k;
    }
}

TEST_F(DemoTest, TheFinalLineTouchesTheTopOfBoxFourAtTheLargestBin) {
    for (const bool magnify : {false, true}) {
        openAndStart(1000, magnify);
        tickToEnd();
        const auto line = inBox4(tk::colors::Yellow);
        ASSERT_EQ(line.size(), 506u); // bins 3..508
        double top = 1e9;
        for (const auto& p : line) {
            EXPECT_GE(p.y2, 4920.0);
            top = std::min(top, p.y2);
        }
        // The largest value may stand in the mirrored upper half, equal but for rounding.
        EXPECT_NEAR(top, 4920.0, 0.01) << magnify;
        EXPECT_EQ(line.front().x1, 16 * 1 + 120);
        EXPECT_EQ(line.front().y1, 6375 - 100);
    }
}

TEST_F(DemoTest, WithExpandTheFinalLineStopsAtBin51) {
    click(app().mainForm().get<tk::CheckBox>("Expand2"));
    ASSERT_DOUBLE_EQ(m().LastBin, 50.8);
    openAndStart(1000);
    tickToEnd();
    const auto line = inBox4(tk::colors::Yellow);
    // Bins 3 to 51 make 49 segments, and the last ends at bin 51's place, 16 * 50 + 120 = 920.
    ASSERT_EQ(line.size(), 49u);
    EXPECT_EQ(line.back().x2, 16 * 50 + 120);
}

TEST_F(DemoTest, BoxThreePlacesEachValueAtItsSortedPosition) {
    openAndStart(999);
    // The first step of round 1 combines elements 1 and 513.
    const auto white = canvas.withColor(tk::colors::White);
    ASSERT_EQ(white.size(), 1u);
    EXPECT_EQ(white[0].x1, 8.0 * m().ReorderTable[1] + 120);
    EXPECT_EQ(white[0].y1, 4815 - 100);
    // Box 2's bars start on its zero line; the chord and marker are drawn in box 1.
    const auto red = canvas.withColor(tk::colors::Red);
    ASSERT_EQ(red.size(), 2u);
    // The chord joins the two elements of the pair along y = 1650: element 1 at 8 * 1 + 120 = 128
    // and element 513 at 4224. The other red line is the Im bar of box 2.
    EXPECT_EQ(red[0], (Primitive{Kind::Line, 128, 1650, 8 * 513 + 120, 1650, tk::colors::Red}));
    EXPECT_EQ(red[1].y1, 2527.5);
}

// Exit shows the scale captions of the first selected rate button (the first pair when
// none is selected), hidden here beforehand, and plots and analyses the batch again
// over the demonstration's half-done arrays.
TEST_F(DemoTest, ExitMidRunStopsBringsTheMainWindowBackAndAStartBeginsAfresh) {
    struct ExitCase {
        // Index of the Option1 button selected before the demonstration opens.
        int selected; // -1: no rate button selected
        // Index of the Text1 and Text2 captions that Exit must show.
        int pair;
    };
    // The main window draws on a canvas of its own, so its new plots cannot be confused with the
    // demonstration's drawing.
    mainForm().setCanvas(&mainCanvas);
    int activations = 0;
    const int observer = mainForm().observe([&](const tk::Form&, tk::FormProperty p) {
        activations += p == tk::FormProperty::Activate ? 1 : 0;
    });
    for (const ExitCase c : {ExitCase{2, 2}, ExitCase{-1, 0}}) {
        for (int k = 0; k < 5; ++k) {
            auto& rate = mainForm().get<tk::OptionButton>("Option1", k);
            if (k == c.selected) {
                run([&rate] { rate.select(); });
            } else {
                rate.setValue(false);
            }
        }
        // All captions are hidden first, so one that is visible later must have been shown by
        // Exit.
        for (int k = 0; k < 5; ++k) {
            mainForm().get<tk::TextBox>("Text1", k).hide();
            mainForm().get<tk::TextBox>("Text2", k).hide();
        }
        openAndStart(999);
        // Start and 700 ticks make 701 groups. Round 1 uses 512 of them and the other 189 fall
        // short of round 2's 256, so Exit comes in the middle of a round.
        for (int t = 0; t < 700; ++t) {
            tick();
        }
        ASSERT_EQ(s().DemoRound, 2);
        // With the magnitudes zeroed, agreement with the engine further down can only come from an
        // analysis made by Exit.
        std::fill(m().Magnitude.begin(), m().Magnitude.end(), 0.0);
        mainCanvas.clear();
        // Opening the demonstration may have activated windows too; only what Exit does is to be
        // counted.
        activations = 0;

        click(control<tk::CommandButton>("Quit"));
        EXPECT_FALSE(control<tk::Timer>("Timer1").enabled());
        EXPECT_TRUE(mainForm().visible());
        EXPECT_GE(activations, 1) << "the main window comes to the front";
        EXPECT_TRUE(demo().visible()) << "the demonstration stays open behind";
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(mainForm().get<tk::TextBox>("Text1", k).visible(), k == c.pair)
                << c.selected << " " << k;
            EXPECT_EQ(mainForm().get<tk::TextBox>("Text2", k).visible(), k == c.pair)
                << c.selected << " " << k;
        }
        EXPECT_FALSE(mainCanvas.primitives().empty()) << "both plots drawn again";
        auto reference = std::make_unique<state::ZentrovaModule1>(m());
        analysis::runEngine(*reference);
        for (int k = 1; k <= 1023; ++k) {
            // Exact equality holds here, unlike after a finished run, because both sides come from
            // the same engine over the same samples.
            ASSERT_EQ(m().Magnitude[static_cast<std::size_t>(k)],
                      reference->Magnitude[static_cast<std::size_t>(k)])
                << c.selected << " " << k;
        }
        const int round = s().DemoRound;
        EXPECT_FALSE(tick());
        EXPECT_EQ(s().DemoRound, round);
    }
    // The observer refers to a local counter, so it has to go before that counter does.
    mainForm().unobserve(observer);

    // The demonstration window is still open after Exit, so Start is pressed again without going
    // through Demo.
    run([&] { control<tk::Slider>("HScroll1").setValue(1000); });
    click(control<tk::CommandButton>("StartDemo"));
    tickToEnd();
    auto reference = std::make_unique<state::ZentrovaModule1>(m());
    analysis::runEngine(*reference);
    EXPECT_NEAR(m().Magnitude[18], reference->Magnitude[18],
                *std::max_element(&reference->Magnitude[1], &reference->Magnitude[1023]) * 1e-6);
}

// Differs from Exit in one respect: here the demonstration window goes away, while Exit leaves it
// open behind the main window.
TEST_F(DemoTest, ClosingTheWindowActsAsExit) {
    openAndStart(999);
    run([&] { demo().userClose(); });
    EXPECT_FALSE(control<tk::Timer>("Timer1").enabled());
    EXPECT_FALSE(demo().visible());
}

TEST_F(DemoTest, ANewBatchBetweenStepsIsTakenInStride) {
    openAndStart(999);
    // A fixed seed gives the same batches in each run of the test.
    std::uint32_t seed = 7;
    int steps = 0;
    while (!finished() && steps < 5000) {
        if (steps % 50 == 0) {
            // The main window takes and analyses another batch.
            for (int i = 1; i <= 2048; ++i) {
                seed = seed * 1664525u + 1013904223u;
                // The unsigned arithmetic wraps at 32 bits, and the top byte gives a sample from 0
                // to 255.
                m().Samples[static_cast<std::size_t>(i)] = static_cast<state::Int16>(seed >> 24);
            }
            // The engine writes over the arrays the demonstration is halfway through. At 999 this
            // happens about 21 times before the end.
            run([this] { analysis::runEngine(m()); });
        }
        tick();
        ++steps;
    }
    // Only reaching the finish is checked. The result mixes several batches, so there is no
    // reference to hold it against.
    EXPECT_TRUE(finished());
}

// At both ends the delay is one divided by the slider value: 1 gives a second, 1000 gives a
// thousandth.
TEST_F(DemoTest, SlowestAndFastestSetTheSliderAndTheDelay) {
    click(app().mainForm().get<tk::CommandButton>("Demo"));
    click(control<tk::Label>("Label10"));
    EXPECT_EQ(control<tk::Slider>("HScroll1").value(), 1);
    EXPECT_DOUBLE_EQ(m().DemoDelay, 1.0);
    click(control<tk::Label>("Label9"));
    EXPECT_EQ(control<tk::Slider>("HScroll1").value(), 1000);
    EXPECT_DOUBLE_EQ(m().DemoDelay, 0.001);
}

} // namespace
} // namespace zentrova::testing
