#pragma once
#include "core/context.h"

namespace zentrova::core {

// The main window's drive list chooses the home drive ("Hard Drive").
void wireHomeDrive(Context& c);

} // namespace zentrova::core
