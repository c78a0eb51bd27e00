#pragma once
// Saving the batch just taken when "Save Next Batch" is ticked, and the feedback the
// user sees: the beep and the "Saved" label in the box's place for 0.8 seconds.

#include "state/context.h"

namespace zentrova::link {

inline constexpr double kSavedFlashSeconds = 0.8;

// Saves Samples(1..count). A file that cannot be written, or whose name is taken (it
// is kept), is reported in the error window with its name, and no "Saved" is shown.
// Save Next Batch ends unticked.
void saveBatchWithFeedback(state::Context& c, int count);

} // namespace zentrova::link
