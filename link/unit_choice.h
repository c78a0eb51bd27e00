#pragma once
// Choosing the unit kind, its rate and its channel in the main window's unit zones,
// with the frequency-scale captions that go with each rate.

#include "state/context.h"

namespace zentrova::link {

void wireUnitChoice(state::Context& c);

void ZentrovaUnit_Click(state::Context& c);
void MarvixUnit_Click(state::Context& c);
void Option1_Click(state::Context& c, int index);
void Channel_Click(state::Context& c);

} // namespace zentrova::link
