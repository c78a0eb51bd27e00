#pragma once
#include "state/context.h"

namespace zentrova::core {

// SaveDefaults: writes the settings file from the current state. A failure goes to
// the caller.
void SaveDefaults(state::Context& c);

} // namespace zentrova::core
