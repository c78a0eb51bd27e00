#include "app/sine_amplitudes.h"

#include <bit>
#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>

namespace zentrova::app {

std::vector<double> sineAmplitudes(std::span<const double> values) {
    const std::size_t n = values.size();
    if (n < 2 || !std::has_single_bit(n)) {
        throw std::invalid_argument("a batch of a power of two values is needed");
    }
    const int bits = std::countr_zero(n);
    std::vector<std::complex<double>> x(n);
    double windowSum = 0;
    for (std::size_t k = 0; k < n; ++k) {
        // Sample k + 1 of the analysis' count from 1.
        const double w = (1 - std::cos(2 * std::numbers::pi * double(k + 1) / double(n))) / 2;
        windowSum += w;
        std::size_t reversed = 0;
        for (int b = 0; b < bits; ++b) {
            reversed |= ((k >> b) & 1) << (bits - 1 - b);
        }
        x[reversed] = w * values[k];
    }
    for (std::size_t half = 1; half < n; half *= 2) {
        for (std::size_t j = 0; j < half; ++j) {
            const std::complex<double> turn =
                std::polar(1.0, -std::numbers::pi * double(j) / double(half));
            for (std::size_t start = 0; start < n; start += 2 * half) {
                const std::complex<double> a = x[start + j];
                const std::complex<double> b = x[start + j + half] * turn;
                x[start + j] = a + b;
                x[start + j + half] = a - b;
            }
        }
    }
    std::vector<double> out(n / 2);
    for (std::size_t j = 0; j < n / 2; ++j) {
        out[j] = std::abs(x[j]) * (j == 0 ? 1.0 : 2.0) / windowSum;
    }
    return out;
}

} // namespace zentrova::app
