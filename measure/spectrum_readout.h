#pragma once
// The spectrum's readout: what is read at a bin of the batch shown, at the rate it was
// sampled at (bins by number when the rate is unknown), and the markers' difference.

#include <string>

#include "measure/spectrum_extras.h"
#include "state/context.h"

namespace zentrova::measure {

// "20 kHz   32875" (frequency and value), or "bin 16   12345" when the rate is
// unknown (bins counted from 0 at DC); kNothingToMeasure before the first batch. With
// the spectrum's extras, it adds the true level of the line there ("-3.1 dBFS"), the
// level held there while peak hold is on, says when the value is an average ("average
// of 3 of 16 batches"), and adds a line with the markers' difference ("B − A: 1.12 kHz
// -12.3 dB", from the lines' true levels) while both are set.
std::string readoutText(const state::Context& c, int bin, const SpectrumExtras* extras = nullptr);
// The markers' difference line, or empty while they are not both set.
std::string markerDifferenceText(const state::Context& c, const SpectrumExtras& extras);

// Where a bin lies: in Hz where the rate is known, else the bin counted from 0 at DC
// (Magnitude's bin 1).
std::string binText(const state::Context& c, int bin);

// Whether the spectrum's extras hold an average, and what it is an average of
// ("average of 3 of 16 batches").
bool averaging(const SpectrumExtras* extras);
std::string averageText(const SpectrumExtras& extras);

} // namespace zentrova::measure
