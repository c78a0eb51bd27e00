// The Hann-windowed transform held against the transform's own definition, summed sample
// by sample, and against tones whose amplitude is chosen.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

#include "dsp/hann_transform.h"

namespace zentrova::dsp {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Sums the definition directly, so it shares no shortcut with the transform under test. The cost
// grows with n squared, which stays cheap for n up to 1024. Bins above n / 2 are left out because
// real input makes them mirror images.
std::vector<std::complex<double>> byDefinition(const std::vector<double>& x, double offset) {
    const std::size_t n = x.size();
    std::vector<std::complex<double>> out(n / 2 + 1);
    for (std::size_t k = 0; k <= n / 2; ++k) {
        for (std::size_t i = 0; i < n; ++i) {
            // The cosine's period is n, not n - 1. For n = 4 the weights are 0, 0.5, 1, 0.5.
            const double w = 0.5 - 0.5 * std::cos(kTwoPi * static_cast<double>(i) / n);
            // Taking k * i modulo n drops whole turns, so the angle stays below one turn and loses
            // no precision as k * i grows.
            out[k] += w * (x[i] - offset) *
                      std::polar(1.0, -kTwoPi * static_cast<double>(k * i % n) / n);
        }
    }
    return out;
}

TEST(HannTransform, GivesTheWindowedTransformOfEveryLength) {
    std::mt19937 gen(7);
    std::normal_distribution<double> noise(0.0, 30.0);
    for (const int n : {4, 8, 16, 32, 64, 256, 1024}) {
        SCOPED_TRACE(n);
        std::vector<double> x(static_cast<std::size_t>(n));
        for (double& v : x) {
            v = 127.5 + noise(gen);
        }
        HannTransform transform(n);
        ASSERT_EQ(transform.bins(), n / 2 + 1);
        std::vector<std::complex<double>> got(static_cast<std::size_t>(transform.bins()));
        transform.run(x.data(), 127.5, got.data());
        const auto want = byDefinition(x, 127.5);
        for (std::size_t k = 0; k < want.size(); ++k) {
            // The tolerance grows with the noise's spread of 30 and with n: about 3.1e-5 for n =
            // 1024.
            EXPECT_NEAR(std::abs(got[k] - want[k]), 0.0, 1e-9 * 30.0 * n) << "bin " << k;
        }
    }
}

TEST(HannTransform, ReadsAToneOnItsBinAsItsAmplitudeTimesAQuarterOfN) {
    // A N / 4 on the tone's bin, half of it on each neighbour, nothing further away.
    constexpr int n = 4096;
    constexpr double amplitude = 0.25;
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i) {
        // Exactly 300 cycles fit in n samples, so the tone falls on bin 300. The phase of 0.7
        // turns the result but leaves the magnitudes checked below alone.
        x[static_cast<std::size_t>(i)] = amplitude * std::cos(kTwoPi * 300.0 * i / n + 0.7);
    }
    std::vector<std::complex<double>> bins(n / 2 + 1);
    hannTransformOf(n).run(x.data(), 0.0, bins.data());
    // 0.25 * 4096 / 4 is 256 here, and 128 on each neighbour.
    EXPECT_NEAR(std::abs(bins[300]), amplitude * n / 4.0, 1e-9);
    EXPECT_NEAR(std::abs(bins[299]), amplitude * n / 8.0, 1e-9);
    EXPECT_NEAR(std::abs(bins[301]), amplitude * n / 8.0, 1e-9);
    EXPECT_NEAR(std::abs(bins[310]), 0.0, 1e-9);
}

TEST(HannTransform, CountsASampleThatIsNoNumberAsSilence) {
    constexpr int n = 64;
    std::vector<double> x(n, 0.5);
    std::vector<double> clean = x;
    x[10] = std::numeric_limits<double>::quiet_NaN();
    x[20] = std::numeric_limits<double>::infinity();
    clean[10] = clean[20] = 0.5;
    std::vector<std::complex<double>> got(n / 2 + 1), want(n / 2 + 1);
    HannTransform transform(n);
    // The offset equals the samples, so the ordinary ones become 0. The NaN and the infinity must
    // do the same, or they would spread into the sums of the bins.
    transform.run(x.data(), 0.5, got.data());
    transform.run(clean.data(), 0.5, want.data());
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k], want[k]) << "bin " << k;
    }
}

TEST(HannTransform, RefusesALengthThatIsNoPowerOfTwo) {
    // 2 is refused too, although it is a power of two. The shortest length run above is 4.
    for (const int n : {0, 2, 3, 12, 1000}) {
        EXPECT_THROW(HannTransform{n}, std::invalid_argument) << n;
    }
}

} // namespace
} // namespace zentrova::dsp
