#pragma once
// Two windows laid out as the program's main and directory windows are, with their
// captions and colours, for screenshots and for checking that every caption fits
// its box in the fonts the view uses.

#include "toolkit/file_system.h"
#include "toolkit/form.h"

namespace zentrova::qt::testing {

// The main window's right-hand zones, plot panels and scale captions.
void buildSampleMain(toolkit::Form& form, const toolkit::FileSystem& fs);
// Draws an input trace and an analysis onto the main window's panels.
void drawSamplePlots(const toolkit::Form& form);
// The directory window with its lists.
void buildSampleDirectory(toolkit::Form& form, const toolkit::FileSystem& fs);

} // namespace zentrova::qt::testing
