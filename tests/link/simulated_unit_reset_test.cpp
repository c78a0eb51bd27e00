/*
 * Checks the reset exchange with a simulated unit: what the PC side writes, what the status shows
 * after a write, and which channel, rate and Fosc state the unit ends up with. resetUnit carries
 * out the exchange, and a RecordingPort in front of the unit keeps the written values where their
 * exact order matters. Faults set on the unit make the exchange fail or take longer. failedStep
 * tells where it stopped, 0 meaning success.
 */
#include <gtest/gtest.h>

#include "link/simulated_unit.h"
#include "tests/link/pc_side.h"

namespace zentrova::link {
namespace {

using testing::RecordingPort;
using testing::ResetRequest;
using testing::resetUnit;

struct SetUpCase {
    int channelCommand;
    int rateIndex;
    int foscBit;
    std::vector<int> writes;
};

class SimulatedResetTest : public ::testing::TestWithParam<SetUpCase> {};

TEST_P(SimulatedResetTest, AnswersTheWholeExchangeAndTakesTheSetting) {
    const auto& c = GetParam();
    SimulatedUnit unit;
    RecordingPort port(unit, 888);
    const auto outcome = resetUnit(port, {888, c.channelCommand, c.rateIndex, c.foscBit});
    EXPECT_EQ(outcome.failedStep, 0);
    EXPECT_EQ(port.dataWrites, c.writes);
    // Commands 10 and 11 select channels 1 and 2, and rate indexes 0 to 2 are sent as 13 to 15.
    EXPECT_EQ(unit.channel(), c.channelCommand - 9);
    EXPECT_EQ(unit.rateCommand(), c.rateIndex + 13);
    EXPECT_EQ(unit.fosc(), c.foscBit);
}

// Each command is followed by a 0 that releases it. The last case sends 9 twice because the first
// reports Fosc 0 and only the second reaches the wanted 1.
INSTANTIATE_TEST_SUITE_P(Settings, SimulatedResetTest,
                         ::testing::Values(SetUpCase{10, 1, 0, {8, 0, 8, 0, 10, 0, 14, 0, 9, 0}},
                                           SetUpCase{11, 1, 0, {8, 0, 8, 0, 11, 0, 14, 0, 9, 0}},
                                           SetUpCase{10, 0, 0, {8, 0, 8, 0, 10, 0, 13, 0, 9, 0}},
                                           SetUpCase{10, 2, 0, {8, 0, 8, 0, 10, 0, 15, 0, 9, 0}},
                                           SetUpCase{
                                               10, 1, 1, {8, 0, 8, 0, 10, 0, 14, 0, 9, 0, 9, 0}}));

TEST(SimulatedUnitTest, ShowsEachHandshakePatternWhileItsValueStands) {
    SimulatedUnit unit;
    const auto statusAfter = [&unit](int value) {
        unit.Out32(888, static_cast<std::int16_t>(value));
        return unit.Inp32(889);
    };
    EXPECT_EQ(statusAfter(8), 0xF8);  // attention
    EXPECT_EQ(statusAfter(11), 0xF8); // channel command taken: idle pattern
    EXPECT_EQ(statusAfter(0), 0x78);  // released: idle pattern left
    EXPECT_EQ(statusAfter(15), 0xF8);
    EXPECT_EQ(statusAfter(0), 0x78);
    EXPECT_EQ(statusAfter(9), 0xF8); // Fosc 0
    EXPECT_EQ(statusAfter(0), 0x78);
    EXPECT_EQ(statusAfter(9), 0xF0); // Fosc 1
    // The two states differ in bit 3 of the status: up reads as 0, down as 1.
    EXPECT_EQ(testing::foscRead(0xF8), 0);
    EXPECT_EQ(testing::foscRead(0xF0), 1);
}

// Each reset begins the Fosc steps afresh, the first giving 0 and the second 1, so asking for 1
// takes two steps even when the unit already holds it.
TEST(SimulatedUnitTest, EveryResetNeedsTheSameFoscStepsWhateverTheUnitHeld) {
    SimulatedUnit unit;
    EXPECT_EQ(resetUnit(unit, {.foscBit = 1}).foscSteps, 2);
    EXPECT_EQ(resetUnit(unit, {.foscBit = 1}).foscSteps, 2);
    EXPECT_EQ(resetUnit(unit, {.foscBit = 0}).foscSteps, 1);
    EXPECT_EQ(resetUnit(unit, {.foscBit = 0}).foscSteps, 1);
}

TEST(SimulatedUnitTest, WrongFoscFirstTakesASecondStep) {
    SimulatedUnit unit;
    unit.setFaults({.wrongFoscFirst = true});
    RecordingPort port(unit, 888);
    const auto outcome = resetUnit(port, {});
    EXPECT_EQ(outcome.failedStep, 0);
    // The default request wants Fosc 0. The first report, 0xF0, reads as 1, so a second 9 goes
    // out, and 0xF8 then matches.
    EXPECT_EQ(outcome.foscReports, (std::vector<int>{0xF0, 0xF8}));
    EXPECT_EQ(port.dataWrites, (std::vector<int>{8, 0, 8, 0, 10, 0, 14, 0, 9, 0, 9, 0}));
    EXPECT_EQ(unit.fosc(), 0);
}

TEST(SimulatedUnitTest, StuckFoscNeverMatchesTheOtherState) {
    SimulatedUnit unit;
    unit.setFaults({.foscStuckAt = 0});
    const auto stuck = resetUnit(unit, {.foscBit = 1, .foscStepLimit = 16});
    // The exchange gives up when foscStepLimit is used up, here after 16 steps, and names step 8.
    // A reset that wants the stuck state still succeeds, as the last check shows.
    EXPECT_EQ(stuck.failedStep, 8);
    EXPECT_EQ(stuck.foscSteps, 16);
    EXPECT_EQ(resetUnit(unit, {.foscBit = 0}).failedStep, 0);
}

TEST(SimulatedUnitTest, SilentUnitFailsTheAttention) {
    SimulatedUnit unit;
    unit.setFaults({.silent = true});
    RecordingPort port(unit, 888);
    EXPECT_EQ(resetUnit(port, {}).failedStep, 1);
    // The exchange ends at the second 8: no release follows, and no channel or rate command is
    // sent.
    EXPECT_EQ(port.dataWrites, (std::vector<int>{8, 0, 8}));
}

TEST(SimulatedUnitTest, ClearedFaultAnswersAgain) {
    SimulatedUnit unit;
    unit.setFaults({.silent = true});
    EXPECT_NE(resetUnit(unit, {}).failedStep, 0);
    unit.setFaults({});
    EXPECT_EQ(resetUnit(unit, {}).failedStep, 0);
}

TEST(SimulatedUnitTest, AnswersOnlyOnItsOwnBase) {
    SimulatedUnit unit; // at 378h
    // A default reset selects channel 1, so if the later reset at 632 reached this unit, channel 2
    // would be lost.
    resetUnit(unit, {.channelCommand = 11});
    // 888 and 890 are the unit's own data and control addresses. They read 0x80 like the foreign
    // ones, as the status is at base + 1.
    for (const std::int16_t address : {888, 890, 632, 633, 957}) {
        EXPECT_EQ(unit.Inp32(address), 0x80) << address;
    }
    // Nothing answers the attention on another base.
    EXPECT_EQ(resetUnit(unit, {.base = 632}).failedStep, 1);
    EXPECT_EQ(unit.channel(), 2); // nothing reached the unit

    SimulatedUnit elsewhere({.base = 632});
    EXPECT_EQ(resetUnit(elsewhere, {.base = 632}).failedStep, 0);
    EXPECT_EQ(resetUnit(elsewhere, {.base = 888}).failedStep, 1);
}

// In these cases the rate command alone sets the P-Zentrova rate, 1.15e6 with either Fosc state,
// while for P-Marvix Fosc 1 takes 145 kHz down to 14.5 kHz.
struct RateCase {
    UnitKind kind;
    int rateIndex;
    int foscBit;
    double sampleRate;
};

class SimulatedRateTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(SimulatedRateTest, SamplesAtTheRateItWasSetTo) {
    const auto& c = GetParam();
    SimulatedUnit unit({.kind = c.kind});
    ASSERT_EQ(resetUnit(unit, {.rateIndex = c.rateIndex, .foscBit = c.foscBit}).failedStep, 0);
    EXPECT_DOUBLE_EQ(unit.sampleRate(), c.sampleRate);
}

INSTANTIATE_TEST_SUITE_P(Rates, SimulatedRateTest,
                         ::testing::Values(RateCase{UnitKind::PZentrova, 1, 0, 1.15e6},
                                           RateCase{UnitKind::PZentrova, 0, 0, 1.15e5},
                                           RateCase{UnitKind::PZentrova, 2, 0, 1.15e4},
                                           RateCase{UnitKind::PZentrova, 1, 1, 1.15e6},
                                           RateCase{UnitKind::PMarvix, 1, 0, 145.0e3},
                                           RateCase{UnitKind::PMarvix, 1, 1, 14.5e3}));

TEST(SimulatedUnitTest, DescribesItselfAsSimulated) {
    SimulatedUnit unit({.base = 956, .kind = UnitKind::PMarvix});
    EXPECT_TRUE(unit.simulated());
    EXPECT_EQ(unit.description(), "simulated P-Marvix unit at 3BCh");
}

} // namespace
} // namespace zentrova::link
