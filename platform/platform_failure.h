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

// The failure code of an errno value: 70 permission denied, 76 path not found, 57 device
// I/O error, 68 device unavailable, 58 file already exists, else 75 path/file access
// error.
int failureCodeOf(int err);

// The failure for an errno value, through failureCodeOf().
toolkit::Failure errnoFailure(int err);

} // namespace zentrova::platform
