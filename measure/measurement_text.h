#pragma once
// A measurement as text: a small table for people, and a JSON object for scripts.
// Numbers are written the same under every locale.

#include <string>
#include <string_view>

#include "measure/measurement.h"

namespace zentrova::measure {

// "12.34", a bound as "< 12.34" or "> 12.34", with `decimals` digits after the point.
std::string figureText(const Figure& figure, int decimals);

// The digits after the point that a frequency in Hz needs to show a ten-thousandth of
// a bin at this rate and count of samples.
int hzDecimals(double rateHz, int samples);

// The table for one batch of the file `source`: the fundamental, DC, the figures and
// a line per harmonic.
std::string measurementTable(const Measurement& m, std::string_view source);

// One JSON object: file, rate_hz, samples, fundamental_bin, fundamental_hz,
// fundamental_dbfs, dc, thd_db, thd_percent, snr_db, sinad_db, sfdr_db, enob_bits and
// harmonics (order, bin, hz, dbc). An unknown rate or frequency is null, a harmonic
// that cannot be told apart has a null dbc, and a bound is the string "< x" or "> x".
std::string measurementJson(const Measurement& m, std::string_view source);

} // namespace zentrova::measure
