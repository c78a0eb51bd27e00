#pragma once
// Both plots as CSV text, from the batch shown as it landed (ShownBatch) or from a batch
// outside the window (zentrova-analyse).

#include <optional>
#include <string>

#include "measure/spectrum_extras.h"
#include "state/context.h"
#include "state/zentrova_module1.h"

namespace zentrova::measure {

// The spectrum as CSV: a header line ("# source, rate, batch, time" and, when the
// display was amplified, a note that the values are the ones before clipping), the
// column names, then bins 1 to SampleCount/2 as frequency in hertz (or bin number) and
// value. The time is when the batch was taken or read. Before the first batch, a single
// comment line saying there is nothing to measure. With the spectrum's extras, the
// header says what is averaged and where the markers stand, the magnitude column is the
// batch's own, and the average and the held values follow it in columns of their own
// while they are on.
std::string spectrumCsv(const state::Context& c, const SpectrumExtras* extras = nullptr);
// The waveform as CSV: the header line, then sample index, time in seconds (empty when
// the rate is unknown) and sample value, for the batch analysed.
std::string waveformCsv(const state::Context& c);

// The same for a batch outside the window: a source text, a rate when known, the time
// it was read and the record holding the batch, whose Magnitude holds the analysis'
// values (not clipped); `amplified` notes the display's clipping.
std::string spectrumCsv(const state::ZentrovaModule1& m, const std::string& source,
                        std::optional<double> rate, const std::string& when,
                        bool amplified = false);
std::string waveformCsv(const state::ZentrovaModule1& m, const std::string& source,
                        std::optional<double> rate, const std::string& when);

} // namespace zentrova::measure
