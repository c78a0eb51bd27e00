#pragma once
#include "state/context.h"

namespace zentrova::core {

// The main window's drive list chooses the home drive ("Hard Drive").
void wireHomeDrive(state::Context& c);

} // namespace zentrova::core
