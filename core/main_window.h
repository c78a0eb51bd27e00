#pragma once
// The handlers that belong to the main window as a whole: the exit label and the
// frame's close button, the two notes, the scale caption display and the
// continuous-run tick.

#include <string>

#include "core/context.h"

namespace zentrova::core {

void wireMainWindow(Context& c);

void ShowScale(Context& c);
// DateLabel and TimeLabel show the current date (mm-dd-yyyy) and time (hh:mm:ss).
void showDateTime(Context& c);
void Timer1_Timer(Context& c);

std::string samplingCaution();
std::string tooltipNote();

} // namespace zentrova::core
