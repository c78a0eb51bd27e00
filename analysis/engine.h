#pragma once
// The analysis engine: the first half of the main window's Analysis procedure.
// It windows the batch in Samples(1..N), transforms it in place in Re and Im,
// forms the magnitudes, brings them into frequency order and prepares the scaling
// that the analysis plot uses.

#include "core/state/zentrova_module1.h"

namespace zentrova::analysis {

// Working values handed from the scaling step to the plot.
struct Scaling {
    double ScaleMin = 0.0;
    double ScaleMax = 0.0;
    double ScaleRange = 0.0;
    double ScaleBase = 0.0;
};

// Fills CosTable and SinTable for k = 0..SampleCount from TwoPi.
void buildFactorTables(core::ZentrovaModule1& m);

// Steps 1 to 5 on the shared arrays: window, transform, magnitude, reorder, scaling.
Scaling runEngine(core::ZentrovaModule1& m);

}  // namespace zentrova::analysis
