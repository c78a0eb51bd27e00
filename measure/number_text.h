#pragma once
// The texts of numbers in the readout and the CSV, the same under every locale (printf
// would follow the desktop's decimal comma).

#include <charconv>
#include <string>

namespace zentrova::measure {

// v as %.<precision>g, or %.<precision>f when fixed.
std::string numberText(double v, int precision,
                       std::chars_format form = std::chars_format::general);

// A frequency with its unit and the decimals a resolution (in hertz, a bin's width)
// supports: the last digit shown stands for no less than the resolution.
std::string frequencyText(double hertz, double resolution);

} // namespace zentrova::measure
