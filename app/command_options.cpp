/*
 * Turns option text into a range-checked number, and the system clock into local calendar fields.
 */
#include "app/command_options.h"

#include <ctime>
#include <stdexcept>

namespace zentrova::app {

long optionNumber(const std::string& option, const std::string& text, int base, long least,
                  long most) {
    std::size_t used = 0;
    long v = -1;
    try {
        v = std::stol(text, &used, base);
    } catch (const std::exception&) {
        used = 0;
    }
    // For "20x" stol uses 2 of 3 characters, so the tail is refused; a failed conversion, with 0
    // used, ends here too.
    if (text.empty() || used != text.size() || v < least || v > most) {
        throw std::invalid_argument(option + " needs a number from " + std::to_string(least) +
                                    " to " + std::to_string(most) + ", not \"" + text + "\"");
    }
    return v;
}

toolkit::DateTime localNow() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0: 124 and 5 give 2024 and 6.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

} // namespace zentrova::app
