// The engine against the plain steps. The engine transforms the real batch through
// a complex transform of half its length and rounds differently: every Re, Im and
// Magnitude value must lie within the engine's tolerance of the plain steps', a
// millionth of the largest magnitude, with Re and Im in transform order and
// Magnitude(N) left alone. The steps the demonstration replays one by one give the
// plain steps' values exactly.

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/engine.h"
#include "analysis/fast_engine.h"
#include "tests/analysis/engine_fixture.h"
#include "tests/analysis/reference_engine.h"

namespace zentrova::analysis::testing {
namespace {

struct ExactCase {
    std::string name;
    int n;
    Batch batch;
    state::Flag normalScaling;
};

void PrintTo(const ExactCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<ExactCase> exactCases() {
    return {
        {"zeros", 1024, constantBatch(1024, 0), 1},
        {"constant", 1024, constantBatch(1024, 200), 1},
        {"sine50", 1024, sineBatch(1024, 50), 1},
        {"sine50Amplified", 1024, sineBatch(1024, 50), 0},
        {"square", 1024, squareBatch(1024, 64), 1},
        {"random", 1024, randomBatch(1024, 1), 1},
        {"randomAmplified", 1024, randomBatch(1024, 2), 0},
        {"sparse", 1024, randomBatch(1024, 3, -1, 1), 1},
        {"fullInt16Range", 1024, randomBatch(1024, 4, -32768, 32767), 1},
        {"smallest", 16, randomBatch(16, 5), 1},
        {"n32", 32, randomBatch(32, 6), 0},
        {"largest", 2048, randomBatch(2048, 7), 1},
    };
}

void expectSameScaling(const Scaling& got, const Scaling& want) {
    EXPECT_EQ(got.ScaleMin, want.ScaleMin);
    EXPECT_EQ(got.ScaleMax, want.ScaleMax);
    EXPECT_EQ(got.ScaleRange, want.ScaleRange);
    EXPECT_EQ(got.ScaleBase, want.ScaleBase);
}

// The scaling follows the smallest and largest bin, each within the tolerance; in
// amplified mode it is fixed by the clip level.
void expectCloseScaling(const Scaling& got, const Scaling& want, double largest) {
    const double tolerance = largest * 1e-6;
    EXPECT_NEAR(got.ScaleMin, want.ScaleMin, tolerance);
    EXPECT_NEAR(got.ScaleMax, want.ScaleMax, tolerance);
    EXPECT_NEAR(got.ScaleRange, want.ScaleRange, 2 * tolerance);
    EXPECT_NEAR(got.ScaleBase, want.ScaleBase, tolerance);
}

double largestMagnitude(const state::ZentrovaModule1& m, int n) {
    return largestOfTransform(m, n);
}

// Records that start from what an earlier batch left, with Magnitude(N) marked.
void prepare(state::ZentrovaModule1& m, const ExactCase& c) {
    m.NormalScaling = c.normalScaling;
    loadBatch(m, randomBatch(c.n, 99));
    referenceEngine(m);
    m.Magnitude[c.n] = -7.25;
    loadBatch(m, c.batch);
}

class EngineExactness : public ::testing::TestWithParam<ExactCase> {};

TEST_P(EngineExactness, runEngineMatchesThePlainSteps) {
    const ExactCase& c = GetParam();
    auto got = startRecord(c.n);
    auto want = startRecord(c.n);
    prepare(*got, c);
    prepare(*want, c);

    const Scaling gotScaling = runEngine(*got);
    const Scaling wantScaling = referenceEngine(*want);

    expectWithinEngineTolerance(*got, *want, c.n - 1);
    EXPECT_NEAR(got->Re[c.n], want->Re[c.n], largestMagnitude(*want, c.n) * 1e-6);
    EXPECT_NEAR(got->Im[c.n], want->Im[c.n], largestMagnitude(*want, c.n) * 1e-6);
    expectCloseScaling(gotScaling, wantScaling, largestMagnitude(*want, c.n));
    EXPECT_EQ(got->Magnitude[c.n], -7.25);
}

// Each lane width the machine offers, not only the one runEngine picks.
TEST_P(EngineExactness, everyLaneWidthMatchesThePlainSteps) {
    const ExactCase& c = GetParam();
    auto want = startRecord(c.n);
    prepare(*want, c);
    const Scaling wantScaling = referenceEngine(*want);
    for (LaneWidth width : {LaneWidth::Two, LaneWidth::Four, LaneWidth::Eight}) {
        if (!laneWidthAvailable(width)) {
            continue;
        }
        SCOPED_TRACE("lane width " + std::to_string(static_cast<int>(width)));
        auto got = startRecord(c.n);
        prepare(*got, c);
        const Scaling gotScaling = runFastEngine(*got, width);
        expectWithinEngineTolerance(*got, *want, c.n - 1);
        expectCloseScaling(gotScaling, wantScaling, largestMagnitude(*want, c.n));
        EXPECT_EQ(got->Magnitude[c.n], -7.25);
    }
}

// The steps the demonstration replays, run one by one with the pair operation in
// the stage order, give the same values as well.
TEST_P(EngineExactness, separateStepsMatchThePlainSteps) {
    const ExactCase& c = GetParam();
    auto got = startRecord(c.n);
    auto want = startRecord(c.n);
    prepare(*got, c);
    prepare(*want, c);

    applyWindow(*got);
    for (int halfSpan = c.n / 2, step = 1; halfSpan >= 1; halfSpan /= 2, step *= 2) {
        for (int g = 1; g <= halfSpan; ++g) {
            const int t = (g - 1) * step;
            for (int i = g; i <= c.n; i += 2 * halfSpan) {
                combinePair(*got, i, i + halfSpan, got->CosTable[t], got->SinTable[t]);
            }
        }
    }
    formMagnitudes(*got);
    reorderMagnitudes(*got);
    const Scaling gotScaling = scaleMagnitudes(*got);
    const Scaling wantScaling = referenceEngine(*want);

    expectSameBits(*got, *want, c.n);
    expectSameScaling(gotScaling, wantScaling);
}

INSTANTIATE_TEST_SUITE_P(Batches, EngineExactness, ::testing::ValuesIn(exactCases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace zentrova::analysis::testing
