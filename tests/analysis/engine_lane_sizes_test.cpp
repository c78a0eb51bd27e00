// Every lane width this machine offers, at every batch size the engine accepts,
// against the plain steps: the widths split the stages between their passes
// differently by size (eight lanes take three stages in the first and last passes
// from 64 samples up and fall back to four below), so each size takes its own path.
// Every Re, Im and Magnitude value must be the same double, and Magnitude(N) is left
// alone.

#include <bit>
#include <cstdint>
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

void expectSameArrays(const state::ZentrovaModule1& got, const state::ZentrovaModule1& want,
                      int n) {
    for (int p = 1; p <= n; ++p) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(got.Re[p]), std::bit_cast<std::uint64_t>(want.Re[p]))
            << "Re(" << p << ")";
        ASSERT_EQ(std::bit_cast<std::uint64_t>(got.Im[p]), std::bit_cast<std::uint64_t>(want.Im[p]))
            << "Im(" << p << ")";
        ASSERT_EQ(std::bit_cast<std::uint64_t>(got.Magnitude[p]),
                  std::bit_cast<std::uint64_t>(want.Magnitude[p]))
            << "Magnitude(" << p << ")";
    }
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
            expectSameArrays(*got, *want, n);
            EXPECT_EQ(got->Magnitude[n], -7.25);
            EXPECT_EQ(gotScaling.ScaleMin, wantScaling.ScaleMin);
            EXPECT_EQ(gotScaling.ScaleMax, wantScaling.ScaleMax);
            EXPECT_EQ(gotScaling.ScaleRange, wantScaling.ScaleRange);
            EXPECT_EQ(gotScaling.ScaleBase, wantScaling.ScaleBase);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, EngineLaneSizes,
                         ::testing::Values(16, 32, 64, 128, 256, 512, 1024, 2048),
                         [](const auto& info) { return std::to_string(info.param) + "Samples"; });

// Tables whose entry 0 is not exactly cos 0 = 1 and sin 0 = 0 (a record whose
// factors were put in by hand) take the engine's general pair operation there.
TEST(EngineLaneSizes, entryZeroOtherThanOneAndZeroIsUsedAsItIs) {
    for (LaneWidth width : {LaneWidth::Two, LaneWidth::Four, LaneWidth::Eight}) {
        if (!laneWidthAvailable(width)) {
            continue;
        }
        SCOPED_TRACE(widthName(width));
        auto got = startRecord(1024);
        auto want = startRecord(1024);
        for (auto* m : {got.get(), want.get()}) {
            m->CosTable[0] = 0.75;
            m->SinTable[0] = -0.125;
            loadBatch(*m, randomBatch(1024, 31));
        }
        runFastEngine(*got, width);
        referenceEngine(*want);
        expectSameArrays(*got, *want, 1024);
    }
}

} // namespace
} // namespace zentrova::analysis::testing
