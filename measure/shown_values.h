#pragma once
// What is read of the batch shown (ShownBatch) before anything is measured on it:
// whether one has landed, the rate it was sampled at (the unit and rate chosen, or the
// played file's description, halved when every second sample of a file is played),
// whatever the scale captions show since, its samples at the source's resolution and
// the values the spectrum shows. The values are the analysis' own, also while the
// display is amplified and clips them.

#include <optional>
#include <vector>

#include "measure/spectrum_extras.h"
#include "state/context.h"
#include "state/sample_scale.h"

namespace zentrova::measure {

// What the readout and the CSV say while no batch has been taken or played.
inline constexpr const char* kNothingToMeasure = "No batch yet: nothing to measure";

bool hasBatch(const state::Context& c);

// Samples per second of the batch shown; none when unknown.
std::optional<double> shownSampleRate(const state::Context& c);

// The sample rate of scale caption pair 0..4 (the rate buttons' order).
double pairSampleRate(int pair);

// The analysis' values the spectrum shows, indexed by bin (1 = the constant term):
// Magnitude, or the values before clipping while the display is amplified, or the
// average while the spectrum shows it.
const double* analysedValues(const state::Context& c);

// The batch shown at its source's resolution (ShownBatch::values, else the 8-bit
// Samples), and what its values mean.
std::vector<double> shownSamples(const state::Context& c);
state::SampleScale shownScale(const state::Context& c);

// The batch's true levels, when the extras hold this batch's samples; else none.
const LineLevels* shownLevels(const state::Context& c, const SpectrumExtras* extras);

} // namespace zentrova::measure
