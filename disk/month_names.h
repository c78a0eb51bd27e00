#pragma once
// The calendar of the file descriptions: MonthNames(1..12) hold "JAN" to "DEC";
// entry 0 stays empty.

#include <array>
#include <string>

#include "state/zentrova_module1.h"

namespace zentrova::disk {

using MonthNameTable = std::array<std::string, 13>;

inline constexpr const char* kMonthLetters = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

// Cuts kMonthLetters three characters at a time into MonthNames(1..12).
void cutMonthNames(state::ZentrovaModule1& m);

} // namespace zentrova::disk
