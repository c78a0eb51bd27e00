#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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

// Whatever a handler throws, alone or inside another handler, the handler has ended:
// the gate is no longer busy, the timer ticks again, and the failure is reported once.
TEST(EventGateTest, AnyFailureEndsTheHandlerAndIsReportedOnce) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        int code;
        std::string text;
    };
    const Case cases[] = {
        {"the program's failure", [] { throw Failure(53, "File not found"); }, 53,
         "File not found"},
        {"a standard exception", [] { throw std::length_error("too long"); }, 51, "too long"},
        {"not a std::exception", [] { throw 42; }, 51, EventGate::kUnknownFailure},
        {"a string thrown", [] { throw "text"; }, 51, EventGate::kUnknownFailure},
    };
    for (const Case& c : cases) {
        for (const bool nested : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (nested ? ", inside another handler" : ""));
            EventGate gate;
            std::vector<std::pair<int, std::string>> reports;
            gate.onUnexpected(
                [&](int code, const std::string& text) { reports.emplace_back(code, text); });
            bool outerGoesOn = false;
            if (nested) {
                gate.run([&] {
                    gate.run(c.fail);
                    outerGoesOn = gate.busy();
                });
                EXPECT_TRUE(outerGoesOn) << "the outer handler runs on, still counted";
            } else {
                gate.run(c.fail);
            }
            EXPECT_FALSE(gate.busy());
            EXPECT_FALSE(gate.ended());
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].first, c.code);
            EXPECT_EQ(reports[0].second, c.text);
            Timer timer("Timer1");
            timer.setEnabled(true);
            int ticks = 0;
            timer.onTick([&] { ++ticks; });
            EXPECT_TRUE(gate.tick(timer));
            EXPECT_EQ(ticks, 1);
        }
    }
}

TEST(EventGateTest, AReportThatFailsItselfIsNotReportedAgain) {
    EventGate gate;
    int reports = 0;
    gate.onUnexpected([&](int, const std::string&) {
        ++reports;
        throw 7; // the report's own failure
    });
    gate.run([] { throw 42; });
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(gate.busy());
}

} // namespace
} // namespace zentrova::toolkit
