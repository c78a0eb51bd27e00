#pragma once
// The analysis plot: bins 3..LastBin of Magnitude drawn in white on the navy
// analysis panel, as a line or as bars, each step first clearing ahead of the trace
// unless earlier plots are to stay (Overlay).

#include "analysis/engine.h"
#include "state/zentrova_module1.h"
#include "toolkit/canvas.h"

namespace zentrova::analysis {

// x of bin step k and the height of a bin value in the band.
double binX(const state::ZentrovaModule1& m, double k);
double binY(const state::ZentrovaModule1& m, const Scaling& scaling, double value);

// The last bin drawn: LastBin rounded to the nearest integer (508, or 51 expanded).
int lastPlottedBin(const state::ZentrovaModule1& m);

void drawAnalysisPlot(const state::ZentrovaModule1& m, const Scaling& scaling,
                      toolkit::Canvas& canvas);

// The same with a second trace beneath the first: `under` (indexed by bin as Magnitude,
// on the same scaling) is drawn in its own colour at every step before Magnitude, in
// the same style, so that the Magnitude trace stays on top where the two meet.
void drawAnalysisPlot(const state::ZentrovaModule1& m, const Scaling& scaling,
                      toolkit::Canvas& canvas, const double* under, toolkit::Color underColor);

// The same with `values` (indexed by bin as Magnitude) drawn in Magnitude's place, as an
// average is drawn, Magnitude holding the batch's own values all the while.
void drawAnalysisPlot(const state::ZentrovaModule1& m, const Scaling& scaling,
                      toolkit::Canvas& canvas, const double* values, const double* under,
                      toolkit::Color underColor);

} // namespace zentrova::analysis
