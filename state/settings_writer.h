#pragma once
#include "state/context.h"

namespace zentrova::state {

// SaveDefaults: writes the settings file from the current state. A failure goes to
// the caller.
void SaveDefaults(Context& c);

} // namespace zentrova::state
