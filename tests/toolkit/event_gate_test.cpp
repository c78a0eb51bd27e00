#include <gtest/gtest.h>

#include "toolkit/event_gate.h"
#include "toolkit/failure.h"

namespace zentrova::toolkit {
namespace {

TEST(EventGateTest, NoTickWhileAHandlerRuns) {
    EventGate gate;
    Timer timer("Timer1");
    int ticks = 0;
    timer.onTick([&] { ++ticks; });
    gate.run([&] {
        // A message box's nested event loop fires the timer: nothing happens.
        EXPECT_FALSE(gate.tick(timer));
    });
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(gate.tick(timer));
    EXPECT_EQ(ticks, 1);
}

TEST(EventGateTest, ATickDoesNotReenterItself) {
    EventGate gate;
    Timer timer("Timer1");
    int ticks = 0;
    timer.onTick([&] {
        ++ticks;
        gate.tick(timer);
    });
    gate.tick(timer);
    EXPECT_EQ(ticks, 1);
}

TEST(EventGateTest, ADisabledTimerDoesNotTick) {
    EventGate gate;
    Timer timer("Timer1");
    int ticks = 0;
    timer.onTick([&] { ++ticks; });
    timer.setEnabled(false);
    EXPECT_FALSE(gate.tick(timer));
    EXPECT_EQ(ticks, 0);
}

TEST(EventGateTest, EndOfProgramUnwindsTheHandlerAndIsReportedOnce) {
    EventGate gate;
    int ends = 0;
    int code = -1;
    gate.onEnd([&](int c) {
        ++ends;
        code = c;
    });
    bool after = false;
    gate.run([&] {
        throw ProgramEnd{3};
        after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_TRUE(gate.ended());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(code, 3);
    bool ranAgain = false;
    gate.run([&] { ranAgain = true; });
    EXPECT_FALSE(ranAgain);
}

TEST(EventGateTest, AnUnhandledFailureDoesNotStopTheProgram) {
    EventGate gate;
    gate.run([] { throw Failure(53, "File not found"); });
    EXPECT_FALSE(gate.busy());
    EXPECT_FALSE(gate.ended());
    bool ran = false;
    gate.run([&] { ran = true; });
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace zentrova::toolkit
