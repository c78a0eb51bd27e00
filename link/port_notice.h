#pragma once
// Telling the user, once at start, that the simulated unit answers because a parallel
// port of the machine could not be used, so that its tone is never taken for a
// measurement.

#include <string>

#include "state/context.h"

namespace zentrova::link {

// The message for a port's notice: what failed, how to mend it, and that the program
// runs on the simulated unit until then.
std::string simulatedStandInMessage(const std::string& notice);

// When the simulated unit answers in place of a port that the machine has, sounds the
// beep and shows the message with the exclamation icon; otherwise does nothing.
void tellWhySimulated(state::Context& c);

// The mode label of the unit while the simulated unit is the port: "SIM Mode" in red,
// so that its tone is not read as a unit's signal while it is the source.
inline constexpr const char* kSimulatedModeCaption = "SIM Mode";
void markSimulatedSource(state::Context& c);

// The fatal message of a start whose chosen port cannot be used: what failed and what
// to do first (the reason the port gave), then that the program has not started.
std::string portStartFailureMessage(const std::string& reason);

} // namespace zentrova::link
