/*
 * Sets up the unit through a sequence of port commands and records the outcome in the context.
 * Each command is held until the status answers, then 0 is written and the status must change
 * again before the next command. The first failed wait ends the sequence through fail, so the
 * channel, rate and Fosc fields must be final before ResetUnit is called.
 */
#include "link/unit_reset.h"

#include "link/port_exchange.h"
#include "state/numbers.h"

namespace zentrova::link {

namespace tk = toolkit;

namespace {

constexpr long kAttentionPause = 10000;

constexpr const char* kAdvice =
    "Check your power and cable connections, plus Port address, and then continue";

bool allInputsHigh(int s) {
    // Bit 7 is forced on and bits 0 to 2 are dropped, so 0x78 and 0xF8 pass while 0x70 does not.
    return ((s | 0x80) & 0xF8) == 0xF8;
}

class Reset {
public:
    explicit Reset(state::Context& c) : c_(c), port_(c), idle_(c.m.IdleStatus) {}

    // True when every step has been confirmed; otherwise the failure has been reported.
    bool run() {
        port_.out(8);
        port_.settle(kAttentionPause);
        port_.out(0);
        port_.settle(kAttentionPause);
        port_.out(8);
        if (!port_.waitFor(allInputsHigh)) {
            return fail("No PIC response Default Pt0 reset");
        }
        port_.out(0);
        port_.out(c_.m.ChannelCommand);
        if (!port_.waitFor([this](int s) { return idle(s); })) {
            return fail("No PIC response Default Pt1 reset");
        }
        port_.out(0);
        if (!port_.waitFor([this](int s) { return !idle(s); })) {
            return fail("No PIC response during Default Pt2 reset");
        }
        // RateIndex 0, 1 and 2 become commands 13, 14 and 15.
        port_.out(c_.m.RateIndex + 13);
        if (!port_.waitFor([this](int s) { return idle(s); })) {
            return fail("No PIC response during Default Pt3 reset");
        }
        port_.out(0);
        if (!port_.waitFor([this](int s) { return !idle(s); })) {
            return fail("No PIC response during Default Pt4 reset");
        }
        return foscSteps();
    }

private:
    // The low three bits are masked off the status only, so IdleStatus must have them clear or
    // nothing can match.
    bool idle(int s) const { return (s & 0xF8) == idle_; }

    // Steps 6 to 8: the Fosc step until the unit reports the wanted state, bounded so
    // that a unit that never reports it cannot hold the program.
    bool foscSteps() {
        // Bit 3 is left out of this comparison because it carries the Fosc answer.
        const int upper = idle_ & 0xF0;
        for (int tries = 0; tries < kFoscTries; ++tries) {
            port_.out(9);
            if (!port_.waitFor([upper](int s) { return (s & 0xF0) == upper; })) {
                return fail("No PIC response during Default Pt5 reset");
            }
            // The answer is read while 9 is still on the port, before the 0 below ends the step.
            const int fosc = FoscRead(port_.in());
            port_.out(0);
            if (!port_.waitFor([](int s) { return (s & 0xF0) != 0xF0; })) {
                return fail("No PIC response during Default Pt6 reset");
            }
            if (fosc == c_.m.FoscBit) {
                return true;
            }
        }
        return fail("No PIC response during Default Pt5 reset");
    }

    bool fail(const std::string& step) {
        c_.platform.beep();
        c_.platform.messageBox(resetFailureMessage(step), tk::MsgIcon::Exclamation);
        c_.main.get<tk::CheckBox>("ContinuousButton0").untick();
        c_.m.ResetNeeded = 1;
        return false;
    }

    state::Context& c_;
    PortExchange port_;
    int idle_;
};

} // namespace

int FoscRead(int status) {
    // With the low bits clear, bit 3 decides: 112 gives 15, so 1, and 120 gives 16, so 0.
    return static_cast<int>(state::roundHalfEven(status / 8.0 + 1.0)) & 1;
}

std::string resetFailureMessage(const std::string& step) {
    return step + "\r\r" + kAdvice;
}

void ResetUnit(state::Context& c) {
    if (c.m.DataSource == 1) {
        state::Context::run(c.call.ShowScale);
    }
    // On failure, run has already set ResetNeeded to 1, and UnitReady keeps its earlier value.
    if (Reset(c).run()) {
        c.m.ResetNeeded = 0;
        c.m.UnitReady = 1;
    }
}

} // namespace zentrova::link
