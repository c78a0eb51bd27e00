#pragma once
// A unit that answers late, as a slow unit's PIC does: it looks at the data lines once
// every `period` of real time and answers what it saw, so a level that stands for less
// than that may never be seen, and its answer to a level shows only after its next
// look. Behind it, the simulated unit's state machine; its settling pauses are real.

#include <chrono>
#include <cstdint>
#include <string>

#include "link/busy_wait.h"
#include "link/simulated_unit.h"
#include "toolkit/port_io.h"

namespace zentrova::testing {

class LateUnit : public toolkit::PortIO {
public:
    using Clock = std::chrono::steady_clock;

    LateUnit(link::SimulatedUnit& unit, std::uint16_t base, std::chrono::nanoseconds period)
        : unit_(unit), base_(static_cast<std::int16_t>(base)), period_(period),
          nextLook_(Clock::now() + period) {}

    std::int16_t Inp32(std::int16_t address) override {
        look();
        return unit_.Inp32(address);
    }
    void Out32(std::int16_t address, std::int16_t value) override {
        look();
        if (address == base_) {
            lines_ = static_cast<std::int16_t>(value & 0xFF);
        }
    }
    void settle(long passes) override {
        link::busyWaitPasses(passes);
        look();
    }
    void unitChosen(int kind) override { unit_.unitChosen(kind); }
    bool simulated() const override { return true; }
    std::string description() const override { return "late " + unit_.description(); }

private:
    // The looks the unit has made since the last access: each sees the level written
    // last before it (nothing was written between them and the access).
    void look() {
        const auto now = Clock::now();
        if (nextLook_ > now) {
            return;
        }
        unit_.Out32(base_, lines_);
        const auto missed = (now - nextLook_) / period_;
        nextLook_ += period_ * (missed + 1);
    }

    link::SimulatedUnit& unit_;
    std::int16_t base_;
    std::chrono::nanoseconds period_;
    Clock::time_point nextLook_;
    std::int16_t lines_ = 0;
};

} // namespace zentrova::testing
