/*
 * Redraws a counting bar in place on standard error, and stays silent when that is not a terminal.
 */
#include "app/terminal_progress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace zentrova::app {

void showProgress(long done, long count) {
    if (::isatty(STDERR_FILENO) == 0) {
        return;
    }
    constexpr long kWidth = 30;
    // 5 of 10 fills 30 * 5 / 10 = 15 places; a count of 0 divides by 1.
    const long filled = kWidth * done / std::max(1L, count);
    std::fprintf(stderr, "\r[%s%s] %ld/%ld",
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kWidth - filled), ' ').c_str(), done, count);
    if (done == count) {
        std::fputc('\n', stderr);
    }
    std::fflush(stderr);
}

} // namespace zentrova::app
