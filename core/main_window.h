#pragma once
// The handlers that belong to the main window as a whole: the exit label and the
// frame's close button, the two notes, the scale caption display and the
// continuous-run tick.

#include <string>

#include "state/context.h"

namespace zentrova::core {

void wireMainWindow(state::Context& c);

void ShowScale(state::Context& c);
// DateLabel and TimeLabel show the current date (mm-dd-yyyy) and time (hh:mm:ss).
void showDateTime(state::Context& c);
void Timer1_Timer(state::Context& c);

std::string samplingCaution();
std::string tooltipNote();

} // namespace zentrova::core
