#include "measure/fft.h"

#include <cmath>
#include <numbers>

namespace zentrova::measure {
namespace {

using Complex = std::complex<double>;

// e^(-i 2 pi k / N) for k below N/2, kept on this thread for every N asked for.
const std::vector<Complex>& twiddles(std::size_t n) {
    thread_local std::vector<std::vector<Complex>> tables(64);
    std::size_t log2 = 0;
    while ((std::size_t{1} << log2) < n) {
        ++log2;
    }
    std::vector<Complex>& table = tables[log2];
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
    const auto windowed = [&](std::size_t i) {
        const double c = i < n / 2 ? turn[i].real() : -turn[i - n / 2].real();
        return (0.5 - 0.5 * c) * (x[i] - offset);
    };
    if (n < 4) {
        std::vector<Complex> spectrum(n);
        for (std::size_t i = 0; i < n; ++i) {
            spectrum[i] = windowed(i);
        }
        transform(spectrum);
        return spectrum;
    }
    // The real batch as a complex one of half its length (even samples real, odd
    // imaginary), transformed, and taken apart into the real batch's bins.
    const std::size_t h = n / 2;
    std::vector<Complex> z(h);
    for (std::size_t m = 0; m < h; ++m) {
        z[m] = {windowed(2 * m), windowed(2 * m + 1)};
    }
    transform(z);
    std::vector<Complex> spectrum(n);
    for (std::size_t k = 0; k <= h; ++k) {
        const Complex a = z[k % h];
        const Complex b = std::conj(z[(h - k) % h]);
        const Complex even = 0.5 * (a + b);
        const Complex odd = Complex(0.0, -0.5) * (a - b);
        const Complex w = k < h ? turn[k] : Complex(-1.0, 0.0);
        spectrum[k] = even + w * odd;
        if (k > 0 && k < h) {
            spectrum[n - k] = std::conj(spectrum[k]);
        }
    }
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
