#pragma once
// What the user can keep of a measurement and read off the plots: the frequency under
// a column of the analysis panel, the strongest bin, and both plots as CSV text. The
// frequencies follow the chosen unit and rate for batches from the unit, and the scale
// caption pair shown for a played file (the rate its description gives); without a
// unit, or for a Marvix file, the rate is unknown and bins are given by number.

#include <optional>
#include <string>

#include "state/context.h"
#include "toolkit/platform_services.h"
#include "toolkit/twips.h"

namespace zentrova::core {

// The plots' panels of the main window, in twips.
toolkit::Rect inputPanel(const state::ZentrovaModule1& m);
toolkit::Rect analysisPanel(const state::ZentrovaModule1& m);

// Samples per second of the batch shown.
std::optional<double> shownSampleRate(const state::Context& c);

// The sample rate of scale caption pair 0..4 (the rate buttons' order).
double pairSampleRate(int pair);

// The bin drawn at a column of the analysis panel (x in twips), within the bins the
// plot draws; nothing outside them.
std::optional<int> binAtColumn(const state::ZentrovaModule1& m, double x);

// The frequency of a bin: bin 1 holds the constant term.
double binFrequency(const state::ZentrovaModule1& m, int bin, double sampleRate);

// The strongest of the bins the plot draws.
int strongestBin(const state::ZentrovaModule1& m);

// "23.5 kHz   12345" (frequency and magnitude), or "bin 17   12345" when the rate is
// unknown.
std::string readoutText(const state::Context& c, int bin);
// A frequency with its unit: "950 Hz", "23.5 kHz", "1.15 MHz".
std::string frequencyText(double hertz);

// The source of the batch shown: the played file's name, or the unit's kind.
std::string sourceName(const state::Context& c);

// The spectrum as CSV: a header line ("# source, rate, batch, time"), the column names,
// then bins 1 to SampleCount/2 as frequency in hertz (or bin number) and magnitude.
std::string spectrumCsv(const state::Context& c, const toolkit::DateTime& when);
// The waveform as CSV: the header line, then sample index, time in seconds (empty when
// the rate is unknown) and sample value, for the batch analysed.
std::string waveformCsv(const state::Context& c, const toolkit::DateTime& when);

// The same for a batch outside the window (zentrova-analyse): a source text, a rate
// when known, and the record holding the batch.
std::string spectrumCsv(const state::ZentrovaModule1& m, const std::string& source,
                        std::optional<double> rate, const std::string& when);
std::string waveformCsv(const state::ZentrovaModule1& m, const std::string& source,
                        std::optional<double> rate, const std::string& when);

} // namespace zentrova::core
