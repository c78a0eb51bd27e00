#pragma once
// The input plot: the batch drawn as a yellow trace on the navy input panel, each
// step first clearing the strip two steps ahead of the trace.

#include "state/zentrova_module1.h"
#include "toolkit/canvas.h"

namespace zentrova::analysis {

// The first sample shown. Without Sync it is 1; with Sync, three scans over
// positions 1..1000 find the first fall through 127 that follows a rise through it,
// or stop at 1001 when there is none.
int inputStart(const state::ZentrovaModule1& m, bool sync);

// Height of a sample value: 6 twips per unit below the panel's top.
double inputHeightOf(const state::ZentrovaModule1& m, double value);

// Draws the input plot (sets InputExpand to 1 when it is 0).
void drawInputPlot(state::ZentrovaModule1& m, bool sync, toolkit::Canvas& canvas);

} // namespace zentrova::analysis
