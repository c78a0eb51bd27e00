#pragma once
// Edit Scales and Save Scales: the ten frequency-scale captions become editable white
// boxes, and are written back to the scales file for the next start.

#include "state/context.h"

namespace zentrova::link {

inline constexpr const char* kScalesSaved = "Scales saved OK";

void Command2_Click(state::Context& c); // Edit Scales
// Save Scales. A file that cannot be written is reported in the error window with its
// name as the step; the captions then stay editable, so that the user can try again.
void Command1_Click(state::Context& c);
// A click on a caption outside editing moves the focus to Edit Scales.
void Text_Click(state::Context& c);

void wireScaleEditing(state::Context& c);

} // namespace zentrova::link
