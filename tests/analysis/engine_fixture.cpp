#include "tests/analysis/engine_fixture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

#include "analysis/engine.h"

namespace zentrova::analysis::testing {

std::unique_ptr<state::ZentrovaModule1> startRecord(int n) {
    auto m = std::make_unique<state::ZentrovaModule1>();
    m->TwoPi = 6.283185;
    m->SampleCount = static_cast<state::Int16>(n);
    m->LastIndex = static_cast<state::Int16>(n - 1);
    m->Rounds = static_cast<state::Int16>(std::lround(std::log(n) / std::log(2.0)));
    m->ClipLevel = 3465;
    m->NormalScaling = 1;
    buildFactorTables(*m);
    return m;
}

Batch constantBatch(int n, int value) {
    return Batch(n, static_cast<std::int16_t>(value));
}

Batch sineBatch(int n, int frequencyIndex) {
    Batch b(n);
    for (int k = 0; k < n; ++k) {
        const double angle = 2.0 * std::numbers::pi * frequencyIndex * k / n;
        b[k] = static_cast<std::int16_t>(std::nearbyint(127.5 + 127.5 * std::sin(angle)));
    }
    return b;
}

Batch squareBatch(int n, int period) {
    Batch b(n);
    for (int k = 0; k < n; ++k) {
        b[k] = (k % period) < period / 2 ? 0 : 255;
    }
    return b;
}

Batch randomBatch(int n, unsigned seed, int lo, int hi) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> value(lo, hi);
    Batch b(n);
    for (auto& s : b) {
        s = static_cast<std::int16_t>(value(gen));
    }
    return b;
}

void loadBatch(state::ZentrovaModule1& m, const Batch& batch) {
    for (std::size_t k = 0; k < batch.size(); ++k) {
        m.Samples[k + 1] = batch[k];
    }
}

double largestOfTransform(const state::ZentrovaModule1& m, int n) {
    double largest = 0;
    for (int p = 1; p <= n; ++p) {
        largest = std::max(largest, std::abs(m.Re[p]) + std::abs(m.Im[p]));
    }
    return largest;
}

void expectWithinEngineTolerance(const state::ZentrovaModule1& got,
                                 const state::ZentrovaModule1& want, int n) {
    const double tolerance = largestOfTransform(want, n) * 1e-6;
    for (int p = 1; p <= n; ++p) {
        ASSERT_NEAR(got.Re[p], want.Re[p], tolerance) << "Re(" << p << ")";
        ASSERT_NEAR(got.Im[p], want.Im[p], tolerance) << "Im(" << p << ")";
        ASSERT_NEAR(got.Magnitude[p], want.Magnitude[p], tolerance) << "Magnitude(" << p << ")";
    }
}

// Bit patterns, so that +0 and -0 count as different.
void expectSameBits(const state::ZentrovaModule1& got, const state::ZentrovaModule1& want, int n) {
    for (int p = 1; p <= n; ++p) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(got.Re[p]), std::bit_cast<std::uint64_t>(want.Re[p]))
            << "Re(" << p << ") " << got.Re[p] << " vs " << want.Re[p];
        ASSERT_EQ(std::bit_cast<std::uint64_t>(got.Im[p]), std::bit_cast<std::uint64_t>(want.Im[p]))
            << "Im(" << p << ") " << got.Im[p] << " vs " << want.Im[p];
        ASSERT_EQ(std::bit_cast<std::uint64_t>(got.Magnitude[p]),
                  std::bit_cast<std::uint64_t>(want.Magnitude[p]))
            << "Magnitude(" << p << ") " << got.Magnitude[p] << " vs " << want.Magnitude[p];
    }
}

int bitReversed(int x, int bits) {
    int r = 0;
    for (int b = 0; b < bits; ++b) {
        r |= ((x >> b) & 1) << (bits - 1 - b);
    }
    return r;
}

} // namespace zentrova::analysis::testing
