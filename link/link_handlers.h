#pragma once
// Wires every handler of the unit link to its controls and its procedures to the
// context.

#include "state/context.h"

namespace zentrova::link {

void wireLink(state::Context& c);

} // namespace zentrova::link
