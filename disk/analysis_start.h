#pragma once
// The start values that analysing and describing batches need, set as the program's
// start-up sets them: SampleCount 1024, LastIndex 1023, Rounds 10, TwoPi 6.283185,
// PlotHeight and ClipLevel, NormalScaling 1 (the Amplify box unticked), MonthNames,
// and the factor tables built from them. The command-line tool uses it alone; the
// desktop program's start-up can call it in its maths-factors step.

#include "state/zentrova_module1.h"

namespace zentrova::disk {

// The analysis plot's height: its background shape (3765 twips) less 300.
inline constexpr double kPlotHeight = 3465.0;

void prepareForAnalysis(state::ZentrovaModule1& m, double plotHeight = kPlotHeight);

} // namespace zentrova::disk
