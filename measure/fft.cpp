#include "measure/fft.h"

#include <cmath>
#include <numbers>

namespace zentrova::measure {
namespace {

using Complex = std::complex<double>;

// e^(-i 2 pi k / N) for k below N/2, kept for the last N asked for on this thread.
const std::vector<Complex>& twiddles(std::size_t n) {
    thread_local std::vector<Complex> table;
    if (table.size() != n / 2) {
        table.resize(n / 2);
        for (std::size_t k = 0; k < n / 2; ++k) {
            table[k] = std::polar(1.0, -2.0 * std::numbers::pi * static_cast<double>(k) /
                                           static_cast<double>(n));
        }
    }
    return table;
}

} // namespace

void transform(std::vector<Complex>& x) {
    const std::size_t n = x.size();
    const std::vector<Complex>& turn = twiddles(n);
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(x[i], x[j]);
        }
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::size_t stride = n / len;
        for (std::size_t k = 0; k < len / 2; ++k) {
            const Complex w = turn[k * stride];
            for (std::size_t i = k; i < n; i += len) {
                const Complex u = x[i];
                const Complex v = x[i + len / 2] * w;
                x[i] = u + v;
                x[i + len / 2] = u - v;
            }
        }
    }
}

std::vector<Complex> hannSpectrum(std::span<const double> x, double offset) {
    const std::size_t n = x.size();
    const std::vector<Complex>& turn = twiddles(n);
    std::vector<Complex> spectrum(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double c = i < n / 2 ? turn[i].real() : -turn[i - n / 2].real();
        spectrum[i] = (0.5 - 0.5 * c) * (x[i] - offset);
    }
    transform(spectrum);
    return spectrum;
}

std::vector<double> binPowers(const std::vector<Complex>& spectrum) {
    std::vector<double> powers(spectrum.size() / 2 + 1);
    for (std::size_t k = 0; k < powers.size(); ++k) {
        powers[k] = std::norm(spectrum[k]);
    }
    return powers;
}

} // namespace zentrova::measure
