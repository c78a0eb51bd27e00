#pragma once
// The main window's two plots as procedures of the window (showinput, Analysis) and
// the display boxes that change how they are drawn.

#include "state/context.h"

namespace zentrova::core {

// Sets the date and time labels and draws the input plot.
void showinput(state::Context& c);
// Runs the analysis engine on the batch and draws its result.
void Analysis(state::Context& c);

void wireDisplayOptions(state::Context& c);

} // namespace zentrova::core
