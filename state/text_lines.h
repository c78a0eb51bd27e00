#pragma once
// Letter case of the support files' texts, and their numbers (state/numbers.h).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "state/numbers.h"

namespace zentrova::state {

// The text in capital letters (single-byte characters).
std::string upperCase(std::string s);

} // namespace zentrova::state
