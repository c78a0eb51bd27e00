#pragma once
#include "core/context.h"

namespace zentrova::core {

// SaveDefaults: writes the settings file from the current state. A failure goes to
// the caller.
void SaveDefaults(Context& c);

} // namespace zentrova::core
