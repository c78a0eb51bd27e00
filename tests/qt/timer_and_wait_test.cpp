// Timers tick through the event gate; no tick while a handler runs, also inside a
// message box or a wait, which keep the windows painted.

#include "qt/frame_throttle.h"
#include "qt/qt_platform.h"
#include "qt/timer_view.h"
#include "tests/qt/box_answerer.h"
#include "tests/qt/paint_counter.h"
#include "tests/qt/view_fixture.h"

namespace zentrova::qt::testing {
namespace {

class TimerView : public ViewFixture {
protected:
    TimerView() {
        timer.setInterval(1);
        timer.onTick([this] { ++ticks; });
    }

    toolkit::Timer& timer = form.add<toolkit::Timer>("Timer1");
    QtPlatform platform{*host};
    int ticks = 0;
};

TEST_F(TimerView, TicksWhileEnabled) {
    timer.setEnabled(false);
    open();
    spin(30);
    EXPECT_EQ(ticks, 0);
    timer.setEnabled(true);
    spin(30);
    EXPECT_GT(ticks, 0);
    timer.setEnabled(false);
    const int before = ticks;
    spin(30);
    EXPECT_EQ(ticks, before);
}

TEST_F(TimerView, RestsWhileATickWouldFindNothingAndNotOnceItFindsWork) {
    bool work = false;
    timer.idleWhile([&work] { return !work; });
    open();
    // At most one tick in each idle interval, and a few more for a slow machine's
    // late ones; at the 1 ms interval, many more.
    constexpr int kSpinMs = 300;
    constexpr int kRestingAtMost = kSpinMs / qt::TimerView::kIdleIntervalMs + 2;
    const auto ticksOver = [this](int ms) {
        spin(qt::TimerView::kIdleIntervalMs + 20); // the tick that sees the change
        ticks = 0;
        spin(ms);
        return ticks;
    };
    EXPECT_LE(ticksOver(kSpinMs), kRestingAtMost);
    work = true;
    EXPECT_GT(ticksOver(kSpinMs), kRestingAtMost);
    work = false;
    EXPECT_LE(ticksOver(kSpinMs), kRestingAtMost);
}

TEST_F(TimerView, TicksNoFasterThanTheScreenWhileATickOnlyFeedsIt) {
    bool paced = true;
    timer.displayPacedWhile([&paced] { return paced; });
    open();
    // At most one tick in each of the screen's frames, and a few more for a slow
    // machine's late ones; at the 1 ms interval, many more.
    constexpr int kSpinMs = 300;
    const int pacedAtMost = kSpinMs / screenFramePeriodMs() + 2;
    const auto ticksOver = [this](int ms) {
        spin(50); // the tick that sees the change
        ticks = 0;
        spin(ms);
        return ticks;
    };
    const int pacedTicks = ticksOver(kSpinMs);
    EXPECT_LE(pacedTicks, pacedAtMost);
    EXPECT_GE(pacedTicks, 2) << "still ticks while paced";
    paced = false;
    EXPECT_GT(ticksOver(kSpinMs), pacedAtMost);
    paced = true;
    EXPECT_LE(ticksOver(kSpinMs), pacedAtMost);
}

TEST_F(TimerView, NoTickWhileAMessageBoxIsOpen) {
    open();
    BoxAnswerer user([](QMessageBox* box) { box->accept(); }, 150);
    int ticksDuringBox = -1;
    gate.run([&] {
        ticks = 0;
        platform.messageBox("Run stopped", toolkit::MsgIcon::Exclamation, toolkit::MsgButtons::Ok);
        ticksDuringBox = ticks;
    });
    EXPECT_GE(user.openedForMs, 150);
    EXPECT_EQ(ticksDuringBox, 0);
    spin(30);
    EXPECT_GT(ticks, 0) << "ticks again once the handler has ended";
}

TEST_F(TimerView, WaitTakesItsTimeKeepsPaintingAndDropsTicks) {
    FormView& view = open();
    PaintCounter paints(&view);
    int ticksDuringWait = -1;
    double waited = 0;
    gate.run([&] {
        ticks = 0;
        form.line(0, 0, 4485, 0, toolkit::colors::Yellow); // wants showing
        const double start = platform.monotonicSeconds();
        platform.wait(0.1);
        waited = platform.monotonicSeconds() - start;
        ticksDuringWait = ticks;
    });
    EXPECT_GE(waited, 0.1);
    EXPECT_LT(waited, 0.5);
    EXPECT_EQ(ticksDuringWait, 0);
    EXPECT_GE(paints.count, 1);
}

} // namespace
} // namespace zentrova::qt::testing
