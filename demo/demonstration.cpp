/*
 * Runs the analysis in slow motion, one group of sample pairs at a time, and draws each step in
 * the four boxes. Start resets the run counters and does the first step; each tick of Timer1 then
 * carries on through AnalysisPart2, group and pair, until finish draws the final graph. The
 * counters keep the place between ticks, so they must be set together before AnalysisPart2 runs.
 * The slider is read afresh during the run and decides how much one tick does.
 */
#include "demo/demonstration.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/engine.h"
#include "demo/commentary.h"
#include "state/numbers.h"

namespace zentrova::demo {

namespace tk = toolkit;
namespace colors = toolkit::colors;

namespace {

constexpr double kMarkerY = 1650;  // the span marker's row in box 1
constexpr int kNoWaitFrom = 961;   // slider values from here on step without waiting
constexpr int kWholeRounds = 1000; // "Fastest": a call does the rest of its round
// Above zero, so that finish can divide by the largest magnitude even when all of them are zero.
constexpr double kLargestStart = 9.999999e-39;

} // namespace

// The handlers capture this object, so it must live as long as they can be called. The window must
// already hold its controls, as wire looks them up by name.
Demonstration::Demonstration(state::Context& c, tk::Form& window) : c_(c), window_(window) {
    wire();
}

int Demonstration::slider() const {
    return window_.get<tk::Slider>("HScroll1").value();
}

bool Demonstration::magnify() const {
    return window_.get<tk::CheckBox>("Magnify").ticked();
}

void Demonstration::clearBox(const char* shape) {
    const tk::Rect r = window_.get<tk::Shape>(shape).rect();
    window_.box(r.left, r.top, r.left + r.width, r.top + r.height, colors::Navy);
}

void Demonstration::Demo_Click() {
    // With no unit ready the user gets the beep and the message, and the demonstration window is
    // not opened.
    if (c_.m.UnitReady == 0) {
        c_.platform.beep();
        c_.platform.messageBox(kNoData, tk::MsgIcon::Exclamation);
        return;
    }
    c_.main.get<tk::CheckBox>("ContinuousButton0").untick();
    c_.main.get<tk::CheckBox>("ContinuousButton1").untick();
    window_.get<tk::Label>("Label12").hide();
    window_.show();
    DemoShowInput();
}

void Demonstration::DemoShowInput() {
    const tk::Rect box1 = window_.get<tk::Shape>("Shape1").rect();
    const double top = box1.top;
    const double bottom = box1.top + box1.height;
    const double left = c_.m.PlotLeft;
    window_.box(left - 2, top, left + 30, bottom, colors::Navy);
    double px = 8 + left;
    double py = 5.0 * c_.m.Samples[1] + c_.m.InputTop;
    for (int i = 1; i <= 1024; ++i) {
        const double y = 5.0 * c_.m.Samples[static_cast<std::size_t>(i)] + top;
        const double x0 = 8.0 * (i + 2) + left;
        // Wipes a strip of the old trace just ahead of the new line, so box 1 is redrawn without
        // being cleared first. The strips are 20 wide and start 8 apart, so they overlap and leave
        // no gaps.
        window_.box(x0, top, x0 + 20, bottom, colors::Navy);
        window_.line(px, py, x(i), y, colors::Yellow);
        px = x(i);
        py = y;
    }
}

void Demonstration::StartDemo_Click() {
    window_.get<tk::Label>("Label12").hide();
    StartDemoAnalysis();
}

// Sets every counter back to round 1, so pressing Start during a run begins again. With 1024
// samples the run starts with a stride of 1024, a half span of 512 and a table step of 1.
void Demonstration::StartDemoAnalysis() {
    const tk::Rect b2 = window_.get<tk::Shape>("Shape2").rect();
    const tk::Rect b3 = window_.get<tk::Shape>("Shape3").rect();
    const tk::Rect b4 = window_.get<tk::Shape>("Shape4").rect();
    s_.Box2Mid = b2.top + b2.height / 2.0;
    s_.Box2Span = b2.height - 100;
    s_.Box3Base = b3.top + b3.height;
    s_.Box4Base = b4.top + b4.height;
    for (const char* shape : {"Shape2", "Shape3", "Shape4"}) {
        clearBox(shape);
    }
    // Sets DemoDelay from the slider now, because the first pairs are drawn before any tick has
    // done so.
    HScroll1_Change();
    analysis::applyWindow(c_.m);
    const int n = c_.m.SampleCount;
    s_.TwiddleStep = 1;
    s_.Stride = n;
    s_.HalfSpan = n / 2;
    s_.DemoRound = 1;
    s_.DemoGroup = 1;
    window_.get<tk::Timer>("Timer1").setEnabled(true);
    DemoShowInput();
    s_.TwiddleIndex = 0;
    showRound();
    AnalysisPart2();
}

void Demonstration::showRound() {
    auto& round = window_.get<tk::Label>("Label6");
    auto& span = window_.get<tk::Label>("Label7");
    round.setCaption("Round " + std::to_string(s_.DemoRound));
    span.setCaption(std::to_string(s_.HalfSpan));
    c_.platform.repaint(round);
    c_.platform.repaint(span);
}

void Demonstration::AnalysisPart2() {
    // Also stops a late tick after the last round, when endRound has already moved DemoRound past
    // Rounds.
    if (s_.DemoRound < 1 || s_.DemoRound > c_.m.Rounds || s_.HalfSpan < 1) {
        return; // no run in progress
    }
    // Below the top slider setting one group is done per call. At the top setting the loop goes on
    // until group reports the end of the round, so a call never runs into the next round.
    while (group()) {
        if (slider() != kWholeRounds) {
            return;
        }
    }
}

// Handles the pairs that share one sine and cosine, and returns false once the round is complete.
// In round 2 of 1024 samples the half span is 256 and the stride 512, so group 1 takes the pairs 1
// and 257, then 513 and 769. The table index moves by 2 in that round, from 0 up to 510 over its
// 256 groups.
bool Demonstration::group() {
    const double cosine = c_.m.CosTable[static_cast<std::size_t>(s_.TwiddleIndex)];
    const double sine = c_.m.SinTable[static_cast<std::size_t>(s_.TwiddleIndex)];
    s_.TwiddleIndex += s_.TwiddleStep;
    const int n = c_.m.SampleCount;
    for (int i = s_.DemoGroup; i <= n; i += s_.Stride) {
        pair(i, i + s_.HalfSpan, cosine, sine);
    }
    ++s_.DemoGroup;
    if (s_.DemoGroup > s_.HalfSpan) {
        endRound();
        return false;
    }
    return true;
}

// The order matters: box 1 shows the pair first, combinePair then works on it, and boxes 2 and 3
// draw what it leaves at i.
void Demonstration::pair(int i, int j, double cosine, double sine) {
    // Navy wipes the piece of the marker behind i before red spans the new pair.
    window_.line(x(i - 2), kMarkerY, x(i), kMarkerY, colors::Navy);
    window_.line(x(i), kMarkerY, x(j), kMarkerY, colors::Red);
    if (slider() < kNoWaitFrom) {
        c_.platform.wait(c_.m.DemoDelay);
    }
    const double top = window_.get<tk::Shape>("Shape1").rect().top;
    window_.line(x(i), 5.0 * c_.m.Samples[static_cast<std::size_t>(i)] + top, x(j),
                 5.0 * c_.m.Samples[static_cast<std::size_t>(j)] + top, colors::Green);
    analysis::combinePair(c_.m, i, j, cosine, sine);
    drawBox2(i);
    drawBox3(i);
}

void Demonstration::drawBox2(int i) {
    double r = c_.m.Re[static_cast<std::size_t>(i)] / 10;
    double q = c_.m.Im[static_cast<std::size_t>(i)] / 10;
    if (magnify()) {
        r *= 11 - s_.DemoRound;
        q *= 11 - s_.DemoRound;
    }
    // Half of 1455 - 100 is 677.5, so a stroke from the middle of the box stops 50 short of its
    // top or bottom edge. Red is drawn second and covers green where both point the same way.
    const double limit = s_.Box2Span / 2;
    r = std::clamp(r, -limit, limit);
    q = std::clamp(q, -limit, limit);
    window_.line(x(i), s_.Box2Mid, x(i), s_.Box2Mid + r, colors::Green);
    window_.line(x(i), s_.Box2Mid, x(i), s_.Box2Mid + q, colors::Red);
}

void Demonstration::drawBox3(int i) {
    const auto k = static_cast<std::size_t>(i);
    double a = (std::abs(c_.m.Re[k]) + std::abs(c_.m.Im[k])) / 25;
    if (magnify()) {
        a = 3 * (11 - s_.DemoRound) * a;
    }
    // The strokes start 100 above the bottom of the box, so this cap lets the tallest one just
    // reach the top edge.
    const double limit = window_.get<tk::Shape>("Shape3").rect().height - 100;
    a = std::min(a, limit);
    const double bx =
        8.0 * c_.m.ReorderTable[std::min<std::size_t>(k, state::kReorderRoom)] + c_.m.PlotLeft;
    window_.line(bx, s_.Box3Base - 100, bx, s_.Box3Base - 100 - a, colors::White);
}

void Demonstration::endRound() {
    // Half the span means half as many groups with twice the pairs in each, so the table step
    // doubles to cover the same stretch of the tables. From 512, 1024 and 1, round 2 gets a half
    // span of 256, a stride of 512 and a step of 2.
    s_.TwiddleStep *= 2;
    s_.HalfSpan /= 2;
    s_.Stride /= 2;
    ++s_.DemoRound;
    s_.DemoGroup = 1;
    // Redrawing the input also removes the marker and the green pair lines from box 1.
    DemoShowInput();
    s_.TwiddleIndex = 0;
    // After the last round the boxes are left as they are, so the final results stay visible
    // beside the graph.
    if (s_.DemoRound <= c_.m.Rounds) {
        showRound();
        clearBox("Shape3");
        if (magnify()) {
            clearBox("Shape2");
        }
        return;
    }
    finish();
}

void Demonstration::finish() {
    // The timer stops first, as the run is over and further ticks have no work.
    window_.get<tk::Timer>("Timer1").setEnabled(false);
    analysis::formMagnitudes(c_.m);
    analysis::reorderMagnitudes(c_.m);
    double largest = kLargestStart;
    // Entries 1 and 2 are left out of the scale here and out of the graph below, so a large value
    // there cannot flatten the rest.
    for (int k = 3; k <= c_.m.LastIndex; ++k) {
        largest = std::max(largest, c_.m.Magnitude[static_cast<std::size_t>(k)]);
    }
    const double room = window_.get<tk::Shape>("Shape4").rect().height - 100;
    const double f = room / largest;
    const int last = static_cast<int>(state::roundHalfEven(c_.m.LastBin));
    const double base = s_.Box4Base - 100;
    double previous = 0;
    for (int i = 3; i <= last; ++i) {
        double h = f * c_.m.Magnitude[static_cast<std::size_t>(i)];
        if (magnify()) {
            // A value half the largest gives 677.5 of the 1355 available; ten times that is 6775,
            // which is cut to 1355 to stay in the box.
            h = std::min(10 * h, room);
        }
        window_.line(16.0 * (i - 2) + c_.m.PlotLeft, base - previous,
                     16.0 * (i - 1) + c_.m.PlotLeft, base - h, colors::Yellow);
        previous = h;
    }
    c_.platform.beep();
    window_.get<tk::Label>("Label12").show();
}

void Demonstration::Timer1_Timer() {
    HScroll1_Change();
    AnalysisPart2();
}

void Demonstration::HScroll1_Change() {
    // The delay is the reciprocal of the slider: 1 gives 1 and 500 gives 0.002. From kNoWaitFrom
    // upwards pair skips the wait, so the value then has no effect.
    c_.m.DemoDelay = 1.0 / std::max(1, slider());
}

void Demonstration::Quit_Click() {
    // Stops the run before the main window comes back, so no tick goes on drawing behind it.
    window_.get<tk::Timer>("Timer1").setEnabled(false);
    c_.main.show();
    c_.main.activate();
    // Index 0 stands when none of the five options is chosen.
    int k = 0;
    for (int i = 0; i < 5; ++i) {
        if (c_.main.get<tk::OptionButton>("Option1", i).value()) {
            k = i;
            break;
        }
    }
    c_.main.get<tk::TextBox>("Text1", k).show();
    c_.main.get<tk::TextBox>("Text2", k).show();
    state::Context::run(c_.call.showinput);
    state::Context::run(c_.call.Analysis);
}

} // namespace zentrova::demo

namespace zentrova::demo {

void Demonstration::wire() {
    window_.get<tk::CommandButton>("StartDemo").onClick([this] { StartDemo_Click(); });
    window_.get<tk::CommandButton>("Quit").onClick([this] { Quit_Click(); });
    // The frame's close button acts as Exit, then lets the window go behind.
    window_.onClose([this] {
        Quit_Click();
        window_.hide();
    });
    window_.get<tk::Timer>("Timer1").onTick([this] { Timer1_Timer(); });
    auto& rate = window_.get<tk::Slider>("HScroll1");
    rate.onChange([this] { HScroll1_Change(); });
    // Capturing rate by reference is sound after wire returns, because it refers to the window's
    // slider and not to a local copy.
    window_.get<tk::Label>("Label10").onClick([&rate] { rate.setValue(1); });
    window_.get<tk::Label>("Label9").onClick([&rate] { rate.setValue(1000); });
    const std::pair<const char*, int> panels[] = {
        {"Label1", 1}, {"Label2", 2}, {"Label4", 3}, {"Label5", 4}};
    for (const auto& [label, panel] : panels) {
        // The panel number is copied into each handler, since the loop variable is gone by the
        // time of a click.
        window_.get<tk::Label>(label).onClick([this, panel = panel] {
            c_.m.Prompt = commentary(panel);
            c_.platform.messageBox(c_.m.Prompt, tk::MsgIcon::Information);
        });
    }
    c_.main.get<tk::CommandButton>("Demo").onClick([this] { Demo_Click(); });
}

} // namespace zentrova::demo
