// Every lane width this machine offers, at every batch size the engine accepts,
// against the plain steps: the widths split the stages between their passes
// differently by size (eight lanes need 128 samples and four 32, and each falls
// back to the next narrower width below), so each size takes its own path. Every
// Re, Im and Magnitude value must lie within the engine's tolerance, and
// Magnitude(N) is left alone.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "analysis/engine.h"
#include "analysis/fast_engine.h"
#include "tests/analysis/engine_fixture.h"
#include "tests/analysis/reference_engine.h"

namespace zentrova::analysis::testing {
namespace {

const char* widthName(LaneWidth width) {
    switch (width) {
    case LaneWidth::Two:
        return "two";
    case LaneWidth::Four:
        return "four";
    case LaneWidth::Eight:
        return "eight";
    }
    return "?";
}

class EngineLaneSizes : public ::testing::TestWithParam<int> {};

TEST_P(EngineLaneSizes, everyWidthMatchesThePlainSteps) {
    const int n = GetParam();
    for (state::Flag normal : {1, 0}) {
        // A batch with a tone well above the clip level, so that amplified mode clips.
        const Batch batch = randomBatch(n, static_cast<unsigned>(n) + normal, -3000, 3000);
        auto want = startRecord(n);
        want->NormalScaling = normal;
        loadBatch(*want, batch);
        want->Magnitude[n] = -7.25;
        const Scaling wantScaling = referenceEngine(*want);
        for (LaneWidth width : {LaneWidth::Two, LaneWidth::Four, LaneWidth::Eight}) {
            if (!laneWidthAvailable(width)) {
                continue;
            }
            SCOPED_TRACE(::testing::Message()
                         << widthName(width) << " lanes, NormalScaling " << int(normal));
            auto got = startRecord(n);
            got->NormalScaling = normal;
            loadBatch(*got, batch);
            got->Magnitude[n] = -7.25;
            const Scaling gotScaling = runFastEngine(*got, width);
            expectWithinEngineTolerance(*got, *want, n - 1);
            EXPECT_EQ(got->Magnitude[n], -7.25);
            const double tolerance = largestOfTransform(*want, n) * 1e-6;
            EXPECT_NEAR(gotScaling.ScaleMin, wantScaling.ScaleMin, tolerance);
            EXPECT_NEAR(gotScaling.ScaleMax, wantScaling.ScaleMax, tolerance);
            EXPECT_NEAR(gotScaling.ScaleRange, wantScaling.ScaleRange, 2 * tolerance);
            EXPECT_NEAR(gotScaling.ScaleBase, wantScaling.ScaleBase, tolerance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, EngineLaneSizes,
                         ::testing::Values(16, 32, 64, 128, 256, 512, 1024, 2048),
                         [](const auto& info) { return std::to_string(info.param) + "Samples"; });

// The factors come from the record's tables, whatever circle constant built them:
// with tables of the exact 2 pi, the engine and the plain steps both give the
// discrete transform to rounding, far inside the tolerance of the start-up's
// constant.
TEST(EngineLaneSizes, factorsComeFromTheRecordsTables) {
    for (LaneWidth width : {LaneWidth::Two, LaneWidth::Four, LaneWidth::Eight}) {
        if (!laneWidthAvailable(width)) {
            continue;
        }
        SCOPED_TRACE(widthName(width));
        auto got = startRecord(1024);
        auto want = startRecord(1024);
        for (auto* m : {got.get(), want.get()}) {
            m->TwoPi = 2 * std::numbers::pi;
            buildFactorTables(*m);
            loadBatch(*m, randomBatch(1024, 31));
        }
        runFastEngine(*got, width);
        referenceEngine(*want);
        const double largest = *std::max_element(&want->Magnitude[1], &want->Magnitude[1024]);
        for (int p = 1; p < 1024; ++p) {
            ASSERT_NEAR(got->Magnitude[p], want->Magnitude[p], largest * 1e-12) << p;
        }
    }
}

} // namespace
} // namespace zentrova::analysis::testing
