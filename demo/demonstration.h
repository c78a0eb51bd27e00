#pragma once
// The demonstration engine: the analysis of the main window's batch replayed step by
// step on the shared arrays, each pair operation drawn into the window's four boxes,
// paced by the rate slider and driven by the window's timer.

#include "state/context.h"
#include "toolkit/form.h"

namespace zentrova::demo {

inline constexpr const char* kNoData =
    "There's no data to demonstrate on yet, input some via PIC unit or disk option";

// Kept between timer ticks; owned by the window.
struct DemoState {
    int DemoRound = 0; // 1..Rounds while running; Rounds + 1 once the last round ended
    int DemoGroup = 1; // the group the next step starts with, 1..HalfSpan
    int HalfSpan = 0;
    int Stride = 0;
    int TwiddleStep = 0;
    int TwiddleIndex = 0;
    double Box2Mid = 0;
    double Box2Span = 0;
    double Box3Base = 0;
    double Box4Base = 0;
};

class Demonstration {
public:
    Demonstration(state::Context& c, toolkit::Form& window);
    Demonstration(const Demonstration&) = delete;
    Demonstration& operator=(const Demonstration&) = delete;

    void Demo_Click();
    void DemoShowInput();
    void StartDemo_Click();
    void StartDemoAnalysis();
    void AnalysisPart2();
    void Timer1_Timer();
    void HScroll1_Change();
    void Quit_Click();

    const DemoState& demoState() const { return s_; }

private:
    void wire();
    int slider() const;
    bool magnify() const;
    double x(int i) const { return 8.0 * i + c_.m.PlotLeft; }
    void pair(int i, int j, double cosine, double sine);
    void drawBox2(int i);
    void drawBox3(int i);
    // False once the round has ended.
    bool group();
    void endRound();
    void finish();
    void showRound();
    void clearBox(const char* shape);

    state::Context& c_;
    toolkit::Form& window_;
    DemoState s_;
};

} // namespace zentrova::demo
