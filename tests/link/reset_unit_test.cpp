// ResetUnit against the simulated unit: the data-register sequence, the Fosc steps,
// each wait's timeout message, and what a failure leaves behind.

#include <gtest/gtest.h>

#include "state/scale_captions.h"
#include "link/unit_reset.h"
#include "tests/link/unit_fixture.h"

namespace zentrova::testing {
namespace {

namespace tk = toolkit;

class ResetUnitTest : public UnitFixture {
protected:
    void reset() {
        app().gate().run([this] { link::ResetUnit(app().context()); });
    }
};

struct SequenceCase {
    const char* name;
    int channelCommand;
    int rateIndex;
    int foscBit;
    bool wrongFoscFirst;
    std::vector<int> writes;
};

class ResetSequenceTest : public ResetUnitTest,
                          public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(ResetSequenceTest, WritesTheHandshakeInOrderAndSucceeds) {
    const SequenceCase& p = GetParam();
    startWith(1);
    m().ChannelCommand = static_cast<state::Int16>(p.channelCommand);
    m().RateIndex = static_cast<state::Int16>(p.rateIndex);
    m().FoscBit = static_cast<state::Flag>(p.foscBit);
    unit->setFaults({.wrongFoscFirst = p.wrongFoscFirst});
    ASSERT_EQ(m().UnitReady, 0);
    reset();
    EXPECT_EQ(tap->writes, p.writes);
    EXPECT_EQ(m().ResetNeeded, 0);
    EXPECT_EQ(m().UnitReady, 1);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_EQ(unit->fosc(), p.foscBit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResetSequenceTest,
    ::testing::Values(
        SequenceCase{"Good", 10, 1, 0, false, {8, 0, 8, 0, 10, 0, 14, 0, 9, 0}},
        SequenceCase{
            "FoscReportedWrongFirst", 10, 1, 0, true, {8, 0, 8, 0, 10, 0, 14, 0, 9, 0, 9, 0}},
        SequenceCase{"Channel2", 11, 1, 0, false, {8, 0, 8, 0, 11, 0, 14, 0, 9, 0}},
        SequenceCase{"VSlow", 10, 2, 0, false, {8, 0, 8, 0, 10, 0, 15, 0, 9, 0}},
        SequenceCase{"Slow", 10, 0, 0, false, {8, 0, 8, 0, 10, 0, 13, 0, 9, 0}},
        SequenceCase{"FoscSlow", 10, 1, 1, false, {8, 0, 8, 0, 10, 0, 14, 0, 9, 0, 9, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TimeoutCase {
    const char* step;
    int writesPassedOn; // -1: a silent unit
    std::size_t writesMade;
    std::uint8_t silentStatus = 0x80; // what a silent unit shows
};

class ResetTimeoutTest : public ResetUnitTest, public ::testing::WithParamInterface<TimeoutCase> {};

// The unit follows the data lines up to a point and then no more: the wait after the
// first write it misses runs out after a second on the clock.
TEST_P(ResetTimeoutTest, ShowsTheStepsMessageOnceAndAsksForAReset) {
    const TimeoutCase& p = GetParam();
    startWith(1);
    box("ContinuousButton0").setValue(1); // a run that the failure must end
    m().UnitReady = 0;
    m().ResetNeeded = 0;
    bool tickedWhileOpen = true;
    platform.onMessage = [&](const FakePlatform::Message&) {
        tickedWhileOpen = box("ContinuousButton0").ticked();
        EXPECT_FALSE(tick()); // no batch starts while the message is open
    };
    tap->rearm(p.writesPassedOn);
    if (p.writesPassedOn < 0) {
        unit->setFaults({.silent = true, .silentStatus = p.silentStatus});
    }
    const double before = platform.monotonic;
    reset();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(
        platform.messages[0].text,
        std::string(p.step) +
            "\r\rCheck your power and cable connections, plus Port address, and then continue");
    EXPECT_EQ(platform.messages[0].icon, tk::MsgIcon::Exclamation);
    EXPECT_EQ(platform.messages[0].beepsBefore, 1);
    EXPECT_TRUE(tickedWhileOpen) << "Run is unticked only after the message has closed";
    EXPECT_FALSE(box("ContinuousButton0").ticked());
    EXPECT_EQ(m().ResetNeeded, 1);
    EXPECT_EQ(m().UnitReady, 0);
    EXPECT_EQ(tap->writes.size(), p.writesMade) << "no writes after the failed step";
    EXPECT_GT(platform.monotonic - before, 1.0);
    EXPECT_LT(platform.monotonic - before, 1.01);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ResetTimeoutTest,
    ::testing::Values(TimeoutCase{"No PIC response Default Pt0 reset", -1, 3},
                      TimeoutCase{"No PIC response Default Pt1 reset", 4, 5},
                      TimeoutCase{"No PIC response during Default Pt2 reset", 5, 6},
                      TimeoutCase{"No PIC response during Default Pt3 reset", 6, 7},
                      TimeoutCase{"No PIC response during Default Pt4 reset", 7, 8},
                      TimeoutCase{"No PIC response during Default Pt5 reset", 8, 9},
                      TimeoutCase{"No PIC response during Default Pt6 reset", 9, 10},
                      // Bits 3 to 6 with bit 7 clear: the attention's wait forces bit 7
                      // and takes it, but it is not the idle pattern the channel
                      // command waits for.
                      TimeoutCase{"No PIC response Default Pt1 reset", -1, 5, 0x78}));

TEST_F(ResetUnitTest, AFoscThatNeverMatchesEndsAfterItsBoundWithTheFoscStepsMessage) {
    startWith(2);
    m().FoscBit = 1;
    unit->setFaults({.foscStuckAt = 0});
    reset();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text.substr(0, 40), "No PIC response during Default Pt5 reset");
    EXPECT_EQ(std::count(tap->writes.begin(), tap->writes.end(), 9), link::kFoscTries);
    EXPECT_EQ(m().ResetNeeded, 1);
}

TEST_F(ResetUnitTest, WithTheDiskAsSourceTheChosenRatesCaptionsShowFirst) {
    startWith(1);
    m().DataSource = 1;
    app().gate().run([this] { state::showScalePair(app().context(), -1); });
    unit->setFaults({.silent = true}); // shown even when the reset then fails
    reset();
    EXPECT_EQ(shownPair(), 1);
}

TEST(FoscReadTest, ReadsTheStateFromTheWholeStatusByte) {
    const std::pair<int, int> cases[] = {
        {0xF0, 1},
        {0xF8, 0},
        {0xF4, 0},
        {0xF7, 0},
        {0xF3, 1},
        {0xFF, 1},
        // S AND 7 = 0..3: the inverse of bit 3; 4: 0; 5..7: bit 3 itself.
        {0x00, 1},
        {0x0B, 0},
        {0x04, 0},
        {0x0C, 0},
        {0x05, 0},
        {0x0D, 1}};
    for (const auto& [status, fosc] : cases) {
        EXPECT_EQ(link::FoscRead(status), fosc) << std::hex << status;
    }
}

} // namespace
} // namespace zentrova::testing
