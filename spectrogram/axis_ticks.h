#pragma once
// Where an axis puts its marks: round values (1, 2 or 5 times a power of ten apart)
// between two ends, no more than a given number of them, and their labels with as
// many decimals as the step needs.
//
// Example:
//     for (double v : axisTicks(0.0, 24000.0, 8)) label(v, tickText(v, step));

#include <string>
#include <vector>

namespace zentrova::spectrogram {

// The step between marks: the smallest 1, 2 or 5 times a power of ten that puts no
// more than `most` marks between `from` and `to`.
double tickStep(double from, double to, int most);
// The marks from `from` to `to` (either may be the larger), each a multiple of the step.
std::vector<double> axisTicks(double from, double to, int most);
// A mark's label with the decimals its step needs: "12.5", "3", "-40".
std::string tickText(double value, double step);

} // namespace zentrova::spectrogram
