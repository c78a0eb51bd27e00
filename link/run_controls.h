#pragma once
// The run controls of the main window's "PIC Path" zone: Single Plot, Run and Save
// Next Batch, the guard that refuses to sample before a unit kind is chosen, and the
// labels that show the unit as the data source.

#include <string>

#include "state/context.h"

namespace zentrova::link {

inline constexpr const char* kChooseUnitFirst =
    "You must select a PIC unit first by clicking on its name caption";

// True while no unit kind is chosen: both "Not Selected" labels are visible.
bool noUnitChosen(state::Context& c);

// Makes the unit the data source: "PIC Mode" shown, "Disk Mode" hidden.
void showPicMode(state::Context& c);

void SinglePlot_Click(state::Context& c);
void ContinuousButton0_Click(state::Context& c);
void SaveIt_Click(state::Context& c);

void wireRunControls(state::Context& c);

} // namespace zentrova::link
