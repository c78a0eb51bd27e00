#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "analysis/engine.h"
#include "tests/analysis/engine_fixture.h"

namespace zentrova::analysis::testing {
namespace {

TEST(FactorTables, startValuesUseTheSevenDigitCircleConstant) {
    auto m = startRecord();

    EXPECT_EQ(m->SinTable[0], 0.0);
    EXPECT_EQ(m->CosTable[0], 1.0);
    EXPECT_EQ(m->SinTable[256], std::sin(256 * 6.283185 / 1024));
    EXPECT_LT(m->SinTable[256], 1.0);
    EXPECT_EQ(m->CosTable[1024], std::cos(6.283185));
    EXPECT_LT(m->CosTable[1024], 1.0);
    // Nothing beyond entry N is touched.
    EXPECT_EQ(m->CosTable[1025], 0.0);
}

TEST(FactorTables, theLargestBatchFillsTheWholeRoom) {
    auto m = startRecord(2048);

    EXPECT_EQ(m->CosTable[2048], std::cos(6.283185));
    EXPECT_EQ(m->SinTable[1024], std::sin(1024 * 6.283185 / 2048));
}

TEST(FactorTables, refusesCountsTheTablesCannotHold) {
    for (int n : {0, -4, 2049}) {
        SCOPED_TRACE(n);
        state::ZentrovaModule1 m;
        m.TwoPi = 6.283185;
        m.SampleCount = static_cast<state::Int16>(n);
        EXPECT_THROW(buildFactorTables(m), std::invalid_argument);
        EXPECT_EQ(m.CosTable[0], 0.0);
    }
}

} // namespace
} // namespace zentrova::analysis::testing
