#pragma once
// Steps 1 to 4 of the engine (window, transform, magnitude, reorder) in a form that
// keeps the arithmetic of every element exactly as the one-at-a-time steps do it,
// but runs two or four pairs at once, fuses the window into the first stage and the
// last two stages with the magnitudes, and writes each magnitude straight to its
// place in frequency order. Four lanes need AVX2, checked at run time; two lanes
// run everywhere. Both give the same bits.

#include "core/state/zentrova_module1.h"

namespace zentrova::analysis {

enum class LaneWidth { Two, Four };

bool laneWidthAvailable(LaneWidth width);
LaneWidth widestLaneWidth();

// Expects engineConstantsValid(m) and an available width.
void runFastTransform(core::ZentrovaModule1& m, LaneWidth width);

// Smallest and largest of count values (a multiple of 4), starting from lo and hi.
void findRange(const double* values, int count, double& lo, double& hi, LaneWidth width);

} // namespace zentrova::analysis
