#pragma once
// Failures of host file and device operations, with the descriptions the error
// window shows beside their codes.

#include <string>

#include "toolkit/failure.h"

namespace zentrova::platform {

// The standard description of a failure code ("Path not found" for 76, ...).
std::string failureDescription(int code);

// A failure with its code's standard description.
toolkit::Failure platformFailure(int code);

// The failure for an errno value, through failureCodeOf().
toolkit::Failure errnoFailure(int err);

} // namespace zentrova::platform
