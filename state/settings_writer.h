#pragma once
#include "state/context.h"

namespace zentrova::state {

// SaveDefaults: writes the settings file from the current state. A failure goes to
// the caller.
void SaveDefaults(Context& c);

// SaveDefaults for a handler that goes on after a failure: the failure is shown in
// the error window with the settings file's name as the step, and false returned.
// During start-up a failure goes to the caller, which ends the start with its fatal
// message.
bool saveDefaultsOrReport(Context& c);

} // namespace zentrova::state
