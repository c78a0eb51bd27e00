#pragma once
// A measurement as text: a small table for people, and a JSON object for scripts.
// Numbers are written the same under every locale. A reading is shown with its standard
// uncertainty and the digits that uncertainty supports ("-38.8 ± 0.5 dB"); a bound as
// "< x" or "> x"; a figure the batch cannot tell as "cannot be measured at this
// frequency", with the reason among the notes.

#include <optional>
#include <string>
#include <string_view>

#include "measure/measurement.h"

namespace zentrova::measure {

inline constexpr const char* kCannotBeMeasured = "cannot be measured at this frequency";

// The digits after the point that show a value of standard uncertainty u: u to two
// significant digits when they start with 1 or 2, else to one.
int decimalsFor(double u);

// "12.3 ± 0.4", "< 12.34", "> 12.34" or kCannotBeMeasured; a bound or a reading without
// an uncertainty takes `decimals` digits.
// A figure as the table gives it. `ratio` for a percentage, whose bound shows two
// significant figures rather than a fixed count of decimals ("< 0.00012", not "< 0.0000").
std::string figureText(const Figure& figure, int decimals, bool ratio = false);

// The table for one batch of the file `source`: the fundamental, DC, the figures, a line
// per harmonic, the other lines fitted with the tone, and the notes.
std::string measurementTable(const Measurement& m, std::string_view source);

// One JSON object: file, rate_hz, samples, clipped, fundamental_hz, fundamental_bin,
// fundamental_dbfs, dc, thd_db, thd_percent, snr_db, sinad_db, sfdr_db, enob_bits,
// enob_full_scale_bits, floor_dbc, harmonics (order, hz, bin, dbc), other_lines (hz,
// bin, dbc) and notes (an array of sentences). Beside each reading, <key>_u holds its
// standard uncertainty; a figure that cannot be measured is null, a bound the string
// "< x" or "> x", an unknown rate or frequency null. The file name is given as UTF-8:
// bytes that are not UTF-8 become U+FFFD.
std::string measurementJson(const Measurement& m, std::string_view source);
// The same object for a batch with nothing to measure: every figure null, no lines, and
// the reason as its one note.
std::string noToneJson(std::string_view source, std::optional<double> rateHz, int samples,
                       bool clipped, const std::string& why);

// `text` with every byte sequence that is not UTF-8 replaced by U+FFFD.
std::string validUtf8(std::string_view text);

} // namespace zentrova::measure
