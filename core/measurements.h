#pragma once
// What the user can keep of a measurement and read off the plots: the frequency and
// value under a column of the analysis panel, the strongest bin, and both plots as CSV
// text. Everything reads the batch shown as it landed (ShownBatch): its rate is the one
// it was sampled at (the unit and rate chosen, or the played file's description, halved
// when every second sample of a file is played), whatever the scale captions show
// since; an unknown rate gives bins by number. The values are the analysis' own, also
// while the display is amplified and clips them.

#include <optional>
#include <string>

#include "measure/spectrum_extras.h"
#include "state/context.h"
#include "toolkit/platform_services.h"
#include "toolkit/twips.h"

namespace zentrova::core {

// The plots' panels of the main window, in twips.
toolkit::Rect inputPanel(const state::ZentrovaModule1& m);
toolkit::Rect analysisPanel(const state::ZentrovaModule1& m);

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
// The bin Mark peak marks: the strongest line by its true level where the extras hold
// the batch's samples, else strongestBin.
int peakBin(const state::Context& c, const measure::SpectrumExtras* extras);

// "20 kHz   32875" (frequency and value), or "bin 16   12345" when the rate is
// unknown (bins counted from 0 at DC); kNothingToMeasure before the first batch. With
// the spectrum's extras, it adds the true level of the line there ("-3.1 dBFS"), the
// level held there while peak hold is on, says when the value is an average ("average
// of 3 of 16 batches"), and adds a line with the markers' difference ("B − A: 1.12 kHz
// -12.3 dB", from the lines' true levels) while both are set.
std::string readoutText(const state::Context& c, int bin,
                        const measure::SpectrumExtras* extras = nullptr);
// The markers' difference line, or empty while they are not both set.
std::string markerDifferenceText(const state::Context& c, const measure::SpectrumExtras& extras);
// A frequency with its unit and the decimals a resolution (in hertz, a bin's width)
// supports: the last digit shown stands for no less than the resolution.
std::string frequencyText(double hertz, double resolution);

// The spectrum as CSV: a header line ("# source, rate, batch, time" and, when the
// display was amplified, a note that the values are the ones before clipping), the
// column names, then bins 1 to SampleCount/2 as frequency in hertz (or bin number) and
// value. The time is when the batch was taken or read. Before the first batch, a single
// comment line saying there is nothing to measure. With the spectrum's extras, the
// header says what is averaged and where the markers stand, the magnitude column is the
// batch's own, and the average and the held values follow it in columns of their own
// while they are on.
std::string spectrumCsv(const state::Context& c, const measure::SpectrumExtras* extras = nullptr);
// The waveform as CSV: the header line, then sample index, time in seconds (empty when
// the rate is unknown) and sample value, for the batch analysed.
std::string waveformCsv(const state::Context& c);

// The same for a batch outside the window (zentrova-analyse): a source text, a rate
// when known, the time it was read and the record holding the batch, whose Magnitude
// holds the analysis' values (not clipped); `amplified` notes the display's clipping.
std::string spectrumCsv(const state::ZentrovaModule1& m, const std::string& source,
                        std::optional<double> rate, const std::string& when,
                        bool amplified = false);
std::string waveformCsv(const state::ZentrovaModule1& m, const std::string& source,
                        std::optional<double> rate, const std::string& when);

} // namespace zentrova::core
