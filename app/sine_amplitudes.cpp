#include "app/sine_amplitudes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "dsp/hann_transform.h"

namespace zentrova::app {

std::vector<double> sineAmplitudes(std::span<const double> values) {
    const std::size_t n = values.size();
    if (n < 4 || !std::has_single_bit(n)) {
        throw std::invalid_argument("a batch of a power of two values is needed");
    }
    // A batch holding a sample that is no number has no spectrum: every line reads NaN.
    if (!std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); })) {
        return std::vector<double>(n / 2, std::numeric_limits<double>::quiet_NaN());
    }
    // The analysis counts samples from 1, so sample k carries the window's value at k + 1:
    // the batch one sample later under the transform's window from 0 (whose value at 0,
    // where the batch's first would lie, and at N, where its last would, is 0).
    std::vector<double> later(n, 0.0);
    std::copy(values.begin(), values.end() - 1, later.begin() + 1);
    dsp::HannTransform transform(static_cast<int>(n));
    std::vector<std::complex<double>> bins(static_cast<std::size_t>(transform.bins()));
    transform.run(later.data(), 0.0, bins.data());
    const double windowSum = static_cast<double>(n) / 2.0;
    std::vector<double> out(n / 2);
    for (std::size_t j = 0; j < n / 2; ++j) {
        out[j] = std::abs(bins[j]) * (j == 0 ? 1.0 : 2.0) / windowSum;
    }
    return out;
}

} // namespace zentrova::app
