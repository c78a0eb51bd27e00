#pragma once
// Choosing the parallel port's base with the three port boxes of the "System" zone;
// a choice is tested at once on the unit and kept in the settings file when it works.

#include <string>

#include "state/context.h"

namespace zentrova::link {

// 888 (378h), 632 (278h) and 956 (3BCh) for boxes 0, 1 and 2.
inline constexpr int kPortBases[3] = {888, 632, 956};

std::string portSavedMessage();

void Port_Click(state::Context& c, int index);

void wirePortSelection(state::Context& c);

} // namespace zentrova::link
