#pragma once
// What the commands that capture batches share: a number option read whole, and the
// machine's local date and time, which names the files they write.
//
// Example:
//     const long count = optionNumber("--count", "20", 10, 1, 1000000);

#include <string>

#include "toolkit/platform_services.h"

namespace zentrova::app {

// The option's value as a whole number in `base` from `least` to `most`; throws
// std::invalid_argument saying so otherwise.
long optionNumber(const std::string& option, const std::string& text, int base, long least,
                  long most);

toolkit::DateTime localNow();

} // namespace zentrova::app
