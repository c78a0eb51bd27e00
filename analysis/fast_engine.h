#pragma once
// The engine's five steps in a form that keeps the arithmetic of every element
// exactly as the one-at-a-time steps do it, but runs two, four or eight pairs at
// once, takes two or three stages per pass over the arrays (the window in the first
// pass), and writes each magnitude straight to its place in frequency order while
// the scaling looks at it. With eight lanes, sums and products whose result is known
// to be exact (a zero, a value times one) go to the fused multiply-add unit. Two
// lanes run everywhere; four need AVX2 and eight AVX-512, both checked at run time.
// All widths give the same bits.

#include "analysis/engine.h"
#include "state/zentrova_module1.h"

namespace zentrova::analysis {

enum class LaneWidth { Two, Four, Eight };

bool laneWidthAvailable(LaneWidth width);
LaneWidth widestLaneWidth();

// Expects engineConstantsValid(m) and an available width.
Scaling runFastEngine(state::ZentrovaModule1& m, LaneWidth width);

} // namespace zentrova::analysis
