#pragma once
// The settling pause of the real ports: a busy wait, so that the unit has time to
// follow the data lines before the next status read. A pass lasts as long as a
// compiled empty loop pass of the unit's era, about 20 ns, times the user's pause
// scale for a slow unit.

#include <chrono>

namespace zentrova::link {

// One empty loop pass at scale 1.
inline constexpr double kPassNanoseconds = 20.0;

// The time `passes` empty loop passes last at a pause scale.
std::chrono::nanoseconds passesDuration(long passes, double scale);

// Busy-waits `passes` empty loop passes at a pause scale: 1000 passes last about 20 µs
// at scale 1.
void busyWaitPasses(long passes, double scale = 1.0);

} // namespace zentrova::link
