#pragma once
// Where a line lies, as the notes and reasons name it: "1234.5 Hz", or "bin 12.3" when
// the rate is unknown; the same under every locale.
//
// Example:
//     hzOrBin(12.34, 48000.0, 1024) == "578.4 Hz"
//     hzOrBin(12.34, std::nullopt, 1024) == "bin 12.3"

#include <optional>
#include <string>

namespace zentrova::measure {

// `bin` in fractional bins from DC of a batch of n samples taken at `rateHz`.
std::string hzOrBin(double bin, std::optional<double> rateHz, int n);

} // namespace zentrova::measure
