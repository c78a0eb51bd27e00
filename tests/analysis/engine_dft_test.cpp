// Whole spectra against a discrete Fourier transform summed directly, with the
// exact circle constant: the engine's constant 6.283185 may move no value by more
// than a millionth of the largest.

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/engine.h"
#include "tests/analysis/engine_fixture.h"

namespace zentrova::analysis::testing {
namespace {

using Spectrum = std::vector<std::complex<long double>>;

// X(f) = sum over n of xw(n) e^(-2 pi i f n / N), the batch windowed as the
// engine's first step does it.
Spectrum directTransform(const Batch& batch) {
    const int n = static_cast<int>(batch.size());
    std::vector<long double> windowed(n);
    for (int k = 1; k <= n; ++k) {
        windowed[k - 1] = (1.0L - std::cos(k * 6.283185L / n)) * batch[k - 1] / 2.0L;
    }
    std::vector<std::complex<long double>> turn(n);
    for (int j = 0; j < n; ++j) {
        const long double angle = -2.0L * std::numbers::pi_v<long double> * j / n;
        turn[j] = {std::cos(angle), std::sin(angle)};
    }
    Spectrum x(n);
    for (int f = 0; f < n; ++f) {
        std::complex<long double> sum = 0;
        for (int t = 0; t < n; ++t) {
            sum += windowed[t] * turn[(static_cast<long>(f) * t) % n];
        }
        x[f] = sum;
    }
    return x;
}

long double approximateMagnitude(std::complex<long double> z) {
    return std::fabs(z.real()) + std::fabs(z.imag());
}

struct SpectrumCase {
    std::string name;
    Batch batch;
};

void PrintTo(const SpectrumCase& c, std::ostream* os) {
    *os << c.name;
}

class EngineSpectrum : public ::testing::TestWithParam<SpectrumCase> {};

TEST_P(EngineSpectrum, matchesTheDirectTransform) {
    const Batch& batch = GetParam().batch;
    auto m = startRecord(1024);
    loadBatch(*m, batch);
    runEngine(*m);
    const Spectrum x = directTransform(batch);

    long double largest = 0;
    for (const auto& z : x) {
        largest = std::max(largest, approximateMagnitude(z));
    }
    const long double tolerance = largest * 1e-6L;
    // Magnitude(m) belongs to frequency index m - 1, for m = 1..N - 1.
    for (int bin = 1; bin <= 1023; ++bin) {
        EXPECT_NEAR(m->Magnitude[bin], approximateMagnitude(x[bin - 1]), tolerance)
            << "Magnitude(" << bin << ")";
    }
    // Re and Im stay in transform order: position p holds X(rev(p - 1)).
    for (int p = 1; p <= 1024; ++p) {
        const auto& z = x[bitReversed(p - 1, 10)];
        EXPECT_NEAR(m->Re[p], z.real(), tolerance) << "Re(" << p << ")";
        EXPECT_NEAR(m->Im[p], z.imag(), tolerance) << "Im(" << p << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Batches, EngineSpectrum,
                         ::testing::Values(SpectrumCase{"random", randomBatch(1024, 11)},
                                           SpectrumCase{"sine50", sineBatch(1024, 50)},
                                           SpectrumCase{"square64", squareBatch(1024, 64)}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace zentrova::analysis::testing
