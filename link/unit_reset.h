#pragma once
// ResetUnit: the attention pulse and the three commands (channel, rate, Fosc) that set
// a unit up before it delivers samples, each confirmed by a handshake on the status
// register and bounded by a second.

#include <string>

#include "state/context.h"

namespace zentrova::link {

// The Fosc state that a status byte of the Fosc step reports: S / 8 + 1, rounded half
// to even, lowest bit.
int FoscRead(int status);

// The Fosc step is sent at most this often before the reset gives up.
inline constexpr int kFoscTries = 16;

// The message of a failed wait: the step's text, two line breaks and the advice.
std::string resetFailureMessage(const std::string& step);

// ResetNeeded is 0 afterwards when the unit is reset and set up (UnitReady then 1); 1
// after a failure, which has been reported in a message box.
void ResetUnit(state::Context& c);

} // namespace zentrova::link
