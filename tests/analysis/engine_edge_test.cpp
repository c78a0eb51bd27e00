// The engine on batches whose answers are known: zeros, a constant, a full-scale
// sine, and the window, reorder and clipping on their own.

#include <cmath>

#include <gtest/gtest.h>

#include "analysis/engine.h"
#include "tests/analysis/engine_fixture.h"

namespace zentrova::analysis::testing {
namespace {

constexpr int kN = 1024;

// Within a fraction of the expected value.
void expectRelative(double got, double want, double fraction) {
    EXPECT_NEAR(got, want, std::abs(want) * fraction);
}

TEST(EngineEdges, zerosGiveZeroBinsAndTheStartingMaximum) {
    auto m = startRecord();
    const Scaling s = runEngine(*m);

    for (int bin = 1; bin < kN; ++bin) {
        ASSERT_EQ(m->Magnitude[bin], 0.0) << bin;
    }
    EXPECT_EQ(s.ScaleMin, 0.0);
    EXPECT_EQ(s.ScaleMax, 9.999999e-39);
    EXPECT_EQ(s.ScaleRange, 9.999999e-39);
    EXPECT_EQ(s.ScaleBase, 0.0);
    EXPECT_EQ(bandFraction(m->Magnitude[3], s), 0.0);
}

TEST(EngineEdges, constantPutsEverythingInTheFirstTwoBins) {
    for (int c : {1, 127, 255}) {
        SCOPED_TRACE(c);
        auto m = startRecord();
        loadBatch(*m, constantBatch(kN, c));
        const Scaling s = runEngine(*m);

        expectRelative(m->Magnitude[1], 512.0 * c, 1e-4);
        expectRelative(m->Magnitude[2], 257.6 * c, 1e-3);
        for (int bin = 3; bin <= kN / 2; ++bin) {
            ASSERT_LT(m->Magnitude[bin], m->Magnitude[1] * 1e-6) << bin;
        }
        EXPECT_EQ(s.ScaleMax, m->Magnitude[1]);
        // Every plotted bin lies at the bottom of the band.
        for (int bin = 3; bin <= 508; ++bin) {
            ASSERT_LT(bandFraction(m->Magnitude[bin], s), 1e-6) << bin;
        }
    }
}

TEST(EngineEdges, fullScaleSineAtIndexFifty) {
    auto m = startRecord();
    loadBatch(*m, sineBatch(kN, 50));
    const Scaling s = runEngine(*m);

    expectRelative(m->Magnitude[51], 32650, 1e-3);
    expectRelative(m->Magnitude[50], 16424, 1e-3);
    expectRelative(m->Magnitude[52], 16424, 1e-3);
    expectRelative(m->Magnitude[1], 65280, 1e-3);
    EXPECT_EQ(s.ScaleMax, m->Magnitude[1]);
    // The peak reaches about half the band.
    EXPECT_NEAR(bandFraction(m->Magnitude[51], s), 0.5, 0.01);
    // Away from the tone and its window neighbours the spectrum is small.
    for (int bin = 60; bin <= kN / 2; ++bin) {
        ASSERT_LT(m->Magnitude[bin], 0.02 * m->Magnitude[51]) << bin;
    }
}

TEST(EngineEdges, windowWeighsTheMiddleFullyAndTheEndsAlmostNot) {
    auto m = startRecord();
    loadBatch(*m, constantBatch(kN, 200));
    m->Samples[kN] = 255;
    m->Im[7] = 3.0; // left from an earlier run
    applyWindow(*m);

    EXPECT_NEAR(m->Re[kN / 2], 200.0, 200.0 * 1e-12);
    EXPECT_LT(std::abs(m->Re[kN]), 1e-9);
    expectRelative(m->Re[1], 200.0 * 9.4e-6, 0.01);
    for (int k = 1; k <= kN; ++k) {
        ASSERT_EQ(m->Im[k], 0.0) << k;
        ASSERT_FALSE(std::signbit(m->Im[k])) << k;
    }
}

TEST(EngineEdges, reorderExchangesBitReversedPositions) {
    auto m = startRecord();
    for (int p = 1; p <= kN; ++p) {
        m->Magnitude[p] = p;
    }
    reorderMagnitudes(*m);

    EXPECT_EQ(m->Magnitude[2], 513);
    EXPECT_EQ(m->Magnitude[513], 2);
    EXPECT_EQ(m->Magnitude[3], 257);
    EXPECT_EQ(m->Magnitude[257], 3);
    EXPECT_EQ(m->Magnitude[4], 769);
    EXPECT_EQ(m->Magnitude[769], 4);
    EXPECT_EQ(m->Magnitude[1], 1);
    EXPECT_EQ(m->Magnitude[kN], kN);
    for (int p = 1; p < kN; ++p) {
        ASSERT_EQ(m->Magnitude[p], bitReversed(p - 1, 10) + 1) << p;
    }
}

TEST(EngineEdges, amplifiedModeClipsTheLowerHalfOnly) {
    auto m = startRecord();
    m->NormalScaling = 0;
    for (int p = 1; p <= kN; ++p) {
        m->Magnitude[p] = 1000;
    }
    m->Magnitude[1] = 5000;
    m->Magnitude[10] = 5000;
    m->Magnitude[kN / 2] = 5000;
    m->Magnitude[kN / 2 + 1] = 5000;
    m->Magnitude[20] = 3465;
    const Scaling s = scaleMagnitudes(*m);

    EXPECT_EQ(m->Magnitude[1], 3465);
    EXPECT_EQ(m->Magnitude[10], 3465);
    EXPECT_EQ(m->Magnitude[kN / 2], 3465);
    EXPECT_EQ(m->Magnitude[kN / 2 + 1], 5000);
    EXPECT_EQ(m->Magnitude[20], 3465);
    EXPECT_EQ(m->Magnitude[11], 1000);
    EXPECT_EQ(s.ScaleRange, 3465);
    EXPECT_EQ(s.ScaleBase, 0);
}

TEST(EngineEdges, amplifiedRunClipsThePeakButNotItsMirror) {
    auto m = startRecord();
    m->NormalScaling = 0;
    loadBatch(*m, sineBatch(kN, 50));
    const Scaling s = runEngine(*m);

    EXPECT_EQ(m->Magnitude[1], 3465);
    EXPECT_EQ(m->Magnitude[51], 3465);
    // Frequency index N - 50 mirrors the tone above N/2 and keeps its value.
    expectRelative(m->Magnitude[kN - 50 + 1], 32650, 1e-3);
    EXPECT_EQ(s.ScaleRange, 3465);
    EXPECT_EQ(s.ScaleBase, 0);
    EXPECT_EQ(bandFraction(m->Magnitude[51], s), 1.0);
}

} // namespace
} // namespace zentrova::analysis::testing
