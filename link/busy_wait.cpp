#include "link/busy_wait.h"

#include <cmath>

namespace zentrova::link {

std::chrono::nanoseconds passesDuration(long passes, double scale) {
    if (passes <= 0 || !(scale > 0)) {
        return std::chrono::nanoseconds(0);
    }
    return std::chrono::nanoseconds(
        std::llround(static_cast<double>(passes) * kPassNanoseconds * scale));
}

void busyWaitPasses(long passes, double scale) {
    const auto length = passesDuration(passes, scale);
    if (length.count() == 0) {
        return;
    }
    const auto end = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < end) {
    }
}

} // namespace zentrova::link
