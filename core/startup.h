#pragma once
// The start-up sequence of the main window: start values, support files, the first
// port write, the factor tables, the unit kind and the directory window's lists.

#include <string>

#include "state/context.h"

namespace zentrova::core {

// Form_Load. Returns normally, or ends the program (ProgramEnd) after the fatal message.
void Form_Load(state::Context& c);

// The texts of the start-up that are the system's own.
std::string welcomeMessage();
std::string loadFailText(const std::string& errorContext);
std::string systemErrorStartText();

// Begins the paragraph beneath the fatal message that gives the machine's own reason.
inline constexpr const char* kReportedReason = "The system reported: ";

} // namespace zentrova::core
