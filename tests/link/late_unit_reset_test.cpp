// ResetUnit against a unit that answers 20 µs late: every command is read in step, so
// the unit ends in the channel, rate and Fosc state that the reset asked for (the state
// a saved file's header names), not only with a reset that passed.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "link/unit_reset.h"
#include "tests/core/app_fixture.h"
#include "tests/link/late_unit.h"

namespace zentrova::testing {
namespace {

using namespace std::chrono_literals;

struct LateCase {
    const char* name;
    int kind; // 1 P-Zentrova, 2 P-Marvix
    int channelCommand;
    int rateIndex;
    int foscBit;
};

class LateUnitResetTest : public AppFixture, public ::testing::WithParamInterface<LateCase> {
protected:
    void SetUp() override {
        writeSettings(" 888", " 0 ", "C:\\", workFolder());
        realPort = [this](state::Int16) { return std::make_unique<LateUnit>(unit_, 0x378, 20us); };
        ASSERT_TRUE(start());
        platform.messages.clear();
        // The waits' second on the clock runs out after a million reads, not never.
        platform.autoAdvance = 1e-6;
    }

    link::SimulatedUnit unit_;
};

TEST_P(LateUnitResetTest, EndsInTheStateItAskedFor) {
    const LateCase& p = GetParam();
    unit_.unitChosen(p.kind);
    auto& c = app().context();
    // Five resets in a row, each from where the one before left the unit: a reset that
    // reads an answer of the step before may pass and still leave the unit elsewhere.
    for (int run = 0; run < 5; ++run) {
        c.m.ChannelCommand = static_cast<state::Int16>(p.channelCommand);
        c.m.RateIndex = static_cast<state::Int16>(p.rateIndex);
        c.m.FoscBit = static_cast<state::Flag>(p.foscBit);
        app().gate().run([&c] { link::ResetUnit(c); });
        ASSERT_TRUE(platform.messages.empty()) << platform.messages[0].text;
        EXPECT_EQ(c.m.ResetNeeded, 0) << "run " << run;
        EXPECT_EQ(unit_.channel(), p.channelCommand - 9) << "run " << run;
        EXPECT_EQ(unit_.rateCommand(), p.rateIndex + 13) << "run " << run;
        EXPECT_EQ(unit_.fosc(), p.foscBit) << "run " << run;
        // The other choice next time round.
        c.m.ChannelCommand = static_cast<state::Int16>(p.channelCommand == 10 ? 11 : 10);
        c.m.FoscBit = static_cast<state::Flag>(1 - p.foscBit);
        app().gate().run([&c] { link::ResetUnit(c); });
        ASSERT_TRUE(platform.messages.empty()) << platform.messages[0].text;
        EXPECT_EQ(unit_.channel(), c.m.ChannelCommand - 9) << "run " << run;
        EXPECT_EQ(unit_.fosc(), c.m.FoscBit) << "run " << run;
    }
}

INSTANTIATE_TEST_SUITE_P(Units, LateUnitResetTest,
                         ::testing::Values(LateCase{"ZentrovaNormal", 1, 10, 1, 0},
                                           LateCase{"ZentrovaVSlow", 1, 10, 2, 0},
                                           LateCase{"MarvixNormalChannel2", 2, 11, 1, 0},
                                           LateCase{"MarvixSlowChannel1", 2, 10, 1, 1},
                                           LateCase{"MarvixSlowChannel2", 2, 11, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zentrova::testing
