#include "link/busy_wait.h"

#include <chrono>

namespace zentrova::link {

void busyWaitPasses(long passes) {
    if (passes <= 0) {
        return;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(passes);
    while (std::chrono::steady_clock::now() < end) {
    }
}

} // namespace zentrova::link
