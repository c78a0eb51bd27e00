/*
 * Keeps a schedule in which due_ is the time already accounted for and owed_ what is still to be
 * slept.
 */
#include "link/unit_pace.h"

#include <thread>

namespace zentrova::link {

void UnitPace::owe(std::chrono::nanoseconds time) {
    owed_ += time;
    // A thousand accesses of 1000 ns make one sleep of a millisecond.
    if (owed_ >= kLeastSleep) {
        sleepOff();
    }
}

UnitPace::Clock::time_point UnitPace::unitTime() {
    const auto now = Clock::now();
    if (due_ < now) {
        due_ = now;
    }
    return due_ + owed_;
}

void UnitPace::waitUntil(Clock::time_point ready) {
    const auto at = unitTime();
    if (ready > at) {
        owed_ += std::chrono::duration_cast<std::chrono::nanoseconds>(ready - at);
    }
    sleepOff();
}

void UnitPace::sleepOff() {
    const auto now = Clock::now();
    // Time already past is dropped, or later sleeps would be cut short to catch up.
    if (due_ < now) {
        due_ = now;
    }
    due_ += owed_;
    owed_ = std::chrono::nanoseconds(0);
    if (due_ > now) {
        std::this_thread::sleep_until(due_);
    }
}

} // namespace zentrova::link
