#pragma once
// The pace of a unit on a real port, for the simulated unit: every port access takes
// the time a parallel port's bus takes, a settling pause its passes, and a capture its
// sampling time. The time owed is slept off in pieces of at least a millisecond, never
// spun, so that the simulated unit delivers no faster than a unit would and leaves the
// processor free meanwhile. Time the program spends elsewhere (drawing a batch) is not
// owed again.

#include <chrono>

namespace zentrova::link {

class UnitPace {
public:
    using Clock = std::chrono::steady_clock;

    // A port access on a real parallel port: about a microsecond on the ISA bus.
    static constexpr std::chrono::nanoseconds kAccess{1000};
    // Owed time below this is kept until more is owed.
    static constexpr std::chrono::nanoseconds kLeastSleep{1'000'000};

    // Owes the time of one port access.
    void access() { owe(kAccess); }
    void owe(std::chrono::nanoseconds time);
    // The unit's own time of the next thing it does: now, or later while time is owed.
    Clock::time_point unitTime();
    // Waits until the unit's time has reached `ready`.
    void waitUntil(Clock::time_point ready);

private:
    void sleepOff();

    Clock::time_point due_{};
    std::chrono::nanoseconds owed_{0};
};

} // namespace zentrova::link
