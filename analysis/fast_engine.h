#pragma once
// The engine's five steps in a form that runs two, four or eight values at once:
// the N real samples go through one complex transform of N/2 points (the window and
// the packing of even and odd samples in its first pass), and the last pass forms
// X(k) and X(k + N/2) from each pair Z(k), Z(N/2 - k), writes each magnitude
// straight to its place in frequency order while the scaling looks at it, and
// leaves Re and Im in transform order as the plain steps do. Two lanes run
// everywhere; four need AVX2 with FMA and eight AVX-512, both checked at run time.
// Every width gives the plain steps' values within the engine's tolerance.

#include "analysis/engine.h"
#include "state/zentrova_module1.h"

namespace zentrova::analysis {

enum class LaneWidth { Two, Four, Eight };

bool laneWidthAvailable(LaneWidth width);
LaneWidth widestLaneWidth();

// Expects engineConstantsValid(m) and an available width.
Scaling runFastEngine(state::ZentrovaModule1& m, LaneWidth width);

} // namespace zentrova::analysis
