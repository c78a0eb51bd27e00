#include "measure/peak_mark.h"

#include "analysis/analysis_plot.h"
#include "measure/plot_bins.h"
#include "measure/shown_values.h"

namespace zentrova::measure {

int peakBin(const state::Context& c, const SpectrumExtras* extras) {
    if (const LineLevels* levels = shownLevels(c, extras)) {
        // The strongest line by its true level, among the bins the plot draws.
        return levels->strongestBin(2, analysis::lastPlottedBin(c.m) - 1) + 1;
    }
    return strongestBin(c.m, analysedValues(c));
}

} // namespace zentrova::measure
