#pragma once
// The bins of the spectrum plot: where each is drawn, the bin under a pixel column of
// the analysis panel, a bin's frequency and width, and the strongest bin drawn.

#include <optional>

#include "state/zentrova_module1.h"

namespace zentrova::measure {

// Where the plot draws bin i (twips): at bin step i - 1 as a line, i - 2 as a bar.
double drawnX(const state::ZentrovaModule1& m, int bin);

// The bin a pixel column of the analysis panel shows, the column spanning twips
// [left, right): the strongest among the bins drawn within it, or where the bins are
// wider apart than a column, the nearest. Nothing outside the drawn trace.
std::optional<int> binAtColumn(const state::ZentrovaModule1& m, const double* values, double left,
                               double right);

// The frequency of a bin (bin 1 holds the constant term), and a bin's width.
double binFrequency(const state::ZentrovaModule1& m, int bin, double sampleRate);
double binWidth(const state::ZentrovaModule1& m, double sampleRate);

// The strongest of the bins the plot draws, by the plotted values.
int strongestBin(const state::ZentrovaModule1& m, const double* values);

} // namespace zentrova::measure
