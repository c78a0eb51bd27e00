#include "link/unit_reset.h"

#include "link/port_exchange.h"
#include "state/numbers.h"
#include "toolkit/failure.h"

namespace zentrova::link {

namespace tk = toolkit;

namespace {

constexpr long kAttentionPause = 10000;
// Before the wait of every command, as long as the attention's pauses.
constexpr long kCommandPause = kAttentionPause;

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
    // A port that fails under an exchange ends it at once, with what its driver reported
    // in front of the step's message.
    bool run() {
        try {
            return steps();
        } catch (const tk::Failure& failure) {
            return fail(failure.description() + "\r\r" + resetFailureMessage(step_));
        }
    }

private:
    bool steps() {
        begin("No PIC response Default Pt0 reset");
        port_.out(8);
        port_.settle(kAttentionPause);
        port_.out(0);
        port_.settle(kAttentionPause);
        port_.out(8);
        if (!confirmed(allInputsHigh)) {
            return failStep();
        }
        begin("No PIC response Default Pt1 reset");
        port_.out(0);
        port_.out(c_.m.ChannelCommand);
        if (!confirmed([this](int s) { return idle(s); })) {
            return failStep();
        }
        begin("No PIC response during Default Pt2 reset");
        port_.out(0);
        if (!confirmed([this](int s) { return !idle(s); })) {
            return failStep();
        }
        begin("No PIC response during Default Pt3 reset");
        port_.out(c_.m.RateIndex + 13);
        if (!confirmed([this](int s) { return idle(s); })) {
            return failStep();
        }
        begin("No PIC response during Default Pt4 reset");
        port_.out(0);
        if (!confirmed([this](int s) { return !idle(s); })) {
            return failStep();
        }
        return foscSteps();
    }

    void begin(const char* step) { step_ = step; }

    // The command's settling pause, then the wait for the unit's answer: a unit that
    // answers within the pause is read in step, never on the pattern the step before
    // left on the status lines.
    template <class Test> bool confirmed(Test done) {
        port_.settle(kCommandPause);
        return port_.waitFor(done);
    }

    // The low three bits are masked off the status only, so IdleStatus must have them clear or
    // nothing can match.
    bool idle(int s) const { return (s & 0xF8) == idle_; }

    // Steps 6 to 8: the Fosc step until the unit reports the wanted state, bounded so
    // that a unit that never reports it cannot hold the program.
    bool foscSteps() {
        const int upper = idle_ & 0xF0;
        for (int tries = 0; tries < kFoscTries; ++tries) {
            begin("No PIC response during Default Pt5 reset");
            port_.out(9);
            if (!confirmed([upper](int s) { return (s & 0xF0) == upper; })) {
                return failStep();
            }
            const int fosc = FoscRead(port_.in());
            begin("No PIC response during Default Pt6 reset");
            port_.out(0);
            if (!confirmed([](int s) { return (s & 0xF0) != 0xF0; })) {
                return failStep();
            }
            if (fosc == c_.m.FoscBit) {
                return true;
            }
        }
        begin("No PIC response during Default Pt5 reset");
        return failStep();
    }

    bool failStep() { return fail(resetFailureMessage(step_)); }

    bool fail(const std::string& message) {
        c_.platform.beep();
        c_.platform.messageBox(message, tk::MsgIcon::Exclamation);
        c_.main.get<tk::CheckBox>("ContinuousButton0").untick();
        c_.m.ResetNeeded = 1;
        return false;
    }

    state::Context& c_;
    PortExchange port_;
    int idle_;
    const char* step_ = "";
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
