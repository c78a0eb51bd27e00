// The arithmetic under the fit: the normal equations' solver and inverse, and the closed
// forms of the sums over a batch's sample times, held against plain sums and products.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "measure/line_fit.h"
#include "measure/linear_solve.h"
#include "measure/sine_sums.h"

namespace zentrova::measure {
namespace {

// A symmetric positive definite matrix with a spread of scales, as a fit's normal
// equations have (a DC column of N beside line columns of N/2 and frequency columns of
// N^3): B^T B + a little of the identity, rows and columns scaled.
double scaleOf(int i) {
    return std::pow(10.0, 3.0 * (i % 3));
}

std::vector<double> spreadMatrix(int p, unsigned seed) {
    std::mt19937 gen(seed);
    std::normal_distribution<double> g(0.0, 1.0);
    std::vector<double> b(static_cast<std::size_t>(p * p));
    for (double& v : b) {
        v = g(gen);
    }
    std::vector<double> a(static_cast<std::size_t>(p * p), 0.0);
    for (int i = 0; i < p; ++i) {
        for (int j = 0; j < p; ++j) {
            double s = i == j ? 0.1 : 0.0;
            for (int k = 0; k < p; ++k) {
                s +=
                    b[static_cast<std::size_t>(k * p + i)] * b[static_cast<std::size_t>(k * p + j)];
            }
            a[static_cast<std::size_t>(i * p + j)] = s * scaleOf(i) * scaleOf(j);
        }
    }
    return a;
}

TEST(SymmetricSystem, SolvesAndInvertsWhatItFactored) {
    for (const int p : {1, 2, 7, 20, 33}) {
        SCOPED_TRACE(p);
        const std::vector<double> a = spreadMatrix(p, static_cast<unsigned>(p));
        const auto system = SymmetricSystem::factor(a, p);
        ASSERT_TRUE(system);
        const auto n = static_cast<std::size_t>(p);

        // a x = h for a chosen x.
        std::vector<double> x(n), h(n, 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            x[i] = std::sin(1.0 + static_cast<double>(i));
        }
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                h[i] += a[i * n + j] * x[j];
            }
        }
        const std::vector<double> solved = system->solve(h);
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_NEAR(solved[i], x[i], 1e-8 * (1.0 + std::abs(x[i])));
        }

        // a a^-1 = I, read entry by entry with each row's scale taken out; the diagonal
        // alone is the same as the whole inverse's.
        const std::vector<double> inverse = system->inverse();
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                double s = 0.0;
                for (std::size_t k = 0; k < n; ++k) {
                    s += a[i * n + k] * inverse[k * n + j];
                }
                const double unscaled =
                    s * scaleOf(static_cast<int>(j)) / scaleOf(static_cast<int>(i));
                EXPECT_NEAR(unscaled, i == j ? 1.0 : 0.0, 1e-10) << i << "," << j;
                EXPECT_DOUBLE_EQ(inverse[i * n + j], inverse[j * n + i]);
            }
            EXPECT_NEAR(system->inverseAt(static_cast<int>(i)), inverse[i * n + i],
                        1e-12 * inverse[i * n + i]);
        }
    }
}

// A system factored from its leading block on, as the fit factors its levels and then
// its frequencies, is the system factored whole.
TEST(SymmetricSystem, ExtendedFromItsLeadingBlockIsTheWholeFactored) {
    for (const int p : {2, 7, 20}) {
        for (const int lead : {1, p - 1, p / 2}) {
            SCOPED_TRACE(::testing::Message() << p << " from " << lead);
            const std::vector<double> a = spreadMatrix(p, static_cast<unsigned>(p + 100));
            const auto n = static_cast<std::size_t>(p);
            const auto n0 = static_cast<std::size_t>(lead);
            std::vector<double> block(n0 * n0);
            for (std::size_t i = 0; i < n0; ++i) {
                for (std::size_t j = 0; j < n0; ++j) {
                    block[i * n0 + j] = a[i * n + j];
                }
            }
            const auto leading = SymmetricSystem::factor(block, lead);
            ASSERT_TRUE(leading);
            const auto extended = SymmetricSystem::extend(*leading, a, p);
            const auto whole = SymmetricSystem::factor(a, p);
            ASSERT_TRUE(extended);
            ASSERT_TRUE(whole);
            const std::vector<double> one = extended->inverse();
            const std::vector<double> two = whole->inverse();
            for (std::size_t i = 0; i < n * n; ++i) {
                EXPECT_NEAR(one[i], two[i], 1e-9 * std::abs(two[i]) + 1e-300) << i;
            }
        }
    }
}

TEST(SymmetricSystem, RefusesColumnsThatCannotBeToldApart) {
    // Two equal columns, and a zero on the diagonal.
    EXPECT_FALSE(SymmetricSystem::factor({1.0, 1.0, 1.0, 1.0}, 2));
    EXPECT_FALSE(SymmetricSystem::factor({1.0, 0.0, 0.0, 0.0}, 2));
}

SineSums summedByHand(double w, int n) {
    SineSums out;
    const double middle = (n - 1) / 2.0;
    for (int k = 0; k < n; ++k) {
        const double t = k - middle;
        out.s += std::cos(w * t);
        out.t += t * std::sin(w * t);
        out.u += t * t * std::cos(w * t);
    }
    return out;
}

void expectSums(const SineSums& got, const SineSums& want, int n) {
    // Each sum against the largest it can be: N, N^2 / 2, N^3 / 4.
    const double nn = n;
    EXPECT_NEAR(got.s, want.s, 1e-10 * nn);
    EXPECT_NEAR(got.t, want.t, 1e-10 * nn * nn);
    EXPECT_NEAR(got.u, want.u, 1e-10 * nn * nn * nn);
}

TEST(SineSums, ClosedFormsAndTurnProductsMatchTheSumsSampleBySample) {
    constexpr double kBin = 2.0 * std::numbers::pi;
    struct Pair {
        int n;
        double a; // bins
        double b;
    };
    // Lines anywhere, far apart and close, near DC and half the rate, and frequencies
    // past the rate (a harmonic above it) whose sum lands by a multiple of the rate.
    const Pair pairs[] = {
        {64, 3.3, 17.8},    {256, 29.85, 268.65}, {1024, 37.31, 74.62},   {1024, 100.2, 101.7},
        {1024, 0.6, 511.4}, {1024, 511.9, 512.4}, {4096, 1234.5, 1239.9}, {65536, 17.1, 30000.3},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(::testing::Message() << pair.n << ": " << pair.a << ", " << pair.b);
        const double wa = kBin * pair.a / pair.n;
        const double wb = kBin * pair.b / pair.n;
        const HalfTurns ta = halfTurnsOf(wa, pair.n);
        const HalfTurns tb = halfTurnsOf(wb, pair.n);
        expectSums(sineSums(wa, pair.n), summedByHand(wa, pair.n), pair.n);
        expectSums(sineSums(wa + wb, halfTurnsOf(ta, tb, false), pair.n),
                   summedByHand(wa + wb, pair.n), pair.n);
        expectSums(sineSums(wa - wb, halfTurnsOf(ta, tb, true), pair.n),
                   summedByHand(wa - wb, pair.n), pair.n);
    }
}

// The fit over batches of any length (the sums run over the batch folded about its
// middle: an odd length has a middle sample, a length that is no multiple of eight a
// last partial four): a made tone with two harmonics and DC, no noise, is fitted to its
// own figures and leaves nothing.
TEST(LineFit, FitsMadeLinesOverBatchesOfAnyLength) {
    for (const int n : {64, 1023, 1000, 203, 1026}) {
        SCOPED_TRACE(n);
        const double omega = 2.0 * std::numbers::pi * 17.37 / n;
        std::vector<double> x(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) {
            x[static_cast<std::size_t>(k)] = 3.0 + 2.0 * std::cos(omega * k + 0.4) +
                                             0.1 * std::cos(2.0 * omega * k + 1.1) +
                                             0.05 * std::sin(3.0 * omega * k);
        }
        // It settles once a step is below 1e-7 bins.
        LineFit fit(x, {{omega * 1.0001, {1, 2, 3}}});
        ASSERT_TRUE(fit.run());
        EXPECT_NEAR(fit.omega(0), omega, 2.0 * std::numbers::pi * 1e-7 / n);
        EXPECT_NEAR(fit.dc(), 3.0, 1e-7);
        EXPECT_NEAR(fit.amplitude(0, 0), 2.0, 1e-7);
        EXPECT_NEAR(fit.amplitude(0, 1), 0.1, 1e-7);
        EXPECT_NEAR(fit.amplitude(0, 2), 0.05, 1e-7);
        for (const double left : fit.residual()) {
            ASSERT_NEAR(left, 0.0, 1e-6);
        }
    }
}

} // namespace
} // namespace zentrova::measure
