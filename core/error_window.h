#pragma once
// The error window ZentrovaShowError: failures in disk and directory work are
// reported here with their code, the step in progress and a plain explanation; the
// failing operation goes on with its own recovery at once.

#include <memory>
#include <string>

#include "state/context.h"

namespace zentrova::core {

inline constexpr const char* kErrorCaption = "Tolvar Zentrova Analyser Error Message";
// The step shown for a failure that no handler took care of.
inline constexpr const char* kUnexpectedContext = "An unexpected failure; the analyser goes on";

std::unique_ptr<toolkit::Form> buildErrorForm();

// The explanation for a code, or the text it had when no rule applies.
std::string explanationFor(int code, const std::string& errorContext, const std::string& kept);

// Lays the window out for the texts it holds: as it is built while they fit their
// boxes; a system message or an explanation too long for its box gets a taller box,
// what lies below moves down and the window grows, so the text always shows whole.
void fitErrorMessage(toolkit::Form& window, const toolkit::PlatformServices& platform);

// The text with a zero-width space where a word longer than a box's line may break (after
// a '-', '/', '\\', ',' and such, else every 12 characters), so that a long name, path or
// number in a system's message wraps whole instead of running past its box's edges.
std::string breakableText(const std::string& text);

// Fills the window from a failure and returns at once.
void waitresponse(state::Context& c, toolkit::Form& window, int code,
                  const std::string& description);

void wireErrorWindow(state::Context& c, toolkit::Form& window);

} // namespace zentrova::core
