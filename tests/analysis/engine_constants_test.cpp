// The engine works only with constants that keep every index inside the arrays,
// and says so rather than running with any other set.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/engine.h"
#include "tests/analysis/engine_fixture.h"

namespace zentrova::analysis::testing {
namespace {

struct ConstantsCase {
    int sampleCount;
    int lastIndex;
    int rounds;
    bool valid;
};

TEST(EngineConstants, acceptsOnlyPowersOfTwoWithMatchingRoundsAndLastIndex) {
    const std::vector<ConstantsCase> cases = {
        {1024, 1023, 10, true},    {16, 15, 4, true},      {2048, 2047, 11, true},
        {0, 0, 0, false},          {8, 7, 3, false},       {1000, 999, 10, false},
        {4096, 4095, 12, false},   {1024, 1023, 9, false}, {1024, 1024, 10, false},
        {-1024, -1025, 10, false},
    };
    for (const ConstantsCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.sampleCount) + "/" + std::to_string(c.lastIndex) + "/" +
                     std::to_string(c.rounds));
        state::ZentrovaModule1 m;
        m.SampleCount = static_cast<state::Int16>(c.sampleCount);
        m.LastIndex = static_cast<state::Int16>(c.lastIndex);
        m.Rounds = static_cast<state::Int16>(c.rounds);
        EXPECT_EQ(engineConstantsValid(m), c.valid);
    }
}

// Before the start-up has set the constants every count is 0: the engine refuses
// instead of looping or reading outside the arrays.
TEST(EngineConstants, everyStepRefusesAnInvalidSet) {
    auto m = startRecord();
    m->Rounds = 9;
    EXPECT_THROW(runEngine(*m), std::invalid_argument);
    EXPECT_THROW(applyWindow(*m), std::invalid_argument);
    EXPECT_THROW(formMagnitudes(*m), std::invalid_argument);
    EXPECT_THROW(reorderMagnitudes(*m), std::invalid_argument);
    EXPECT_THROW(scaleMagnitudes(*m), std::invalid_argument);

    state::ZentrovaModule1 empty;
    EXPECT_THROW(runEngine(empty), std::invalid_argument);
}

TEST(EngineConstants, pairOperationStaysInsideTheArrays) {
    auto m = startRecord();
    EXPECT_THROW(combinePair(*m, 0, 5, 1.0, 0.0), std::out_of_range);
    EXPECT_THROW(combinePair(*m, 1, 2049, 1.0, 0.0), std::out_of_range);
    m->Re[2048] = 1.0;
    combinePair(*m, 1, 2048, 1.0, 0.0);
    EXPECT_EQ(m->Re[1], 1.0);
    EXPECT_EQ(m->Re[2048], -1.0);
}

} // namespace
} // namespace zentrova::analysis::testing
