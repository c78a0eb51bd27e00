#include <gtest/gtest.h>

#include <cmath>

#include "core/startup.h"
#include "tests/core/app_fixture.h"

namespace zentrova::testing {
namespace {

namespace tk = toolkit;

class StartStateTest : public AppFixture {
protected:
    void SetUp() override {
        writeSupport("ZentrovaClear.txt", "x\r\n");
        writeSupport("ZentrovaHistory.txt", "C:\\\r\n");
        ASSERT_TRUE(start());
    }
};

TEST_F(StartStateTest, TablesAndConstantsAreReady) {
    EXPECT_EQ(m().SinTable[0], 0.0);
    EXPECT_EQ(m().CosTable[0], 1.0);
    EXPECT_EQ(m().SinTable[256], std::sin(256 * 6.283185 / 1024));
    EXPECT_LT(m().SinTable[256], 1.0);
    EXPECT_EQ(m().CosTable[1024], std::cos(6.283185));
    EXPECT_EQ(m().BinStep, 11.748046875);
    EXPECT_EQ(m().LastBin, 508);
    EXPECT_EQ(m().Rounds, 10);
    EXPECT_EQ(m().LastIndex, 1023);
    EXPECT_EQ(m().SampleCount, 1024);
    EXPECT_EQ(m().PlotHeight, 3465);
    EXPECT_EQ(m().ClipLevel, m().PlotHeight);
    EXPECT_EQ(m().NormalScaling, 1);
    EXPECT_EQ(m().TwoPi, 6.283185);
    EXPECT_EQ(m().PlotTop, 2040);
    EXPECT_EQ(m().InputTop, 240);
    EXPECT_EQ(m().InputHeight, 1575);
    EXPECT_EQ(m().PlotLeft, 120);
    EXPECT_EQ(m().PlotWidth, 6015);
    EXPECT_EQ(m().InputExpand, 1);
    EXPECT_EQ(m().ReorderTable[2], 513);
    EXPECT_EQ(m().ReorderTable[1024], 1024);
}

TEST_F(StartStateTest, RunControlAndSlotsStartEmpty) {
    EXPECT_EQ(m().Loading, 0);
    EXPECT_EQ(m().ResetNeeded, 1);
    EXPECT_EQ(m().UnitReady, 0);
    EXPECT_EQ(m().DataSource, 0);
    EXPECT_EQ(m().PollLimit, 100000);
    EXPECT_EQ(m().IdleStatus, 248);
    EXPECT_EQ(m().ErrorContext, "Problem after end of setting-up");
    EXPECT_EQ(m().SystemErrorText, core::systemErrorStartText());
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(m().SlotPath[static_cast<std::size_t>(s)], "No File Selected Yet");
        EXPECT_EQ(m().SlotName[static_cast<std::size_t>(s)], "No File Selected Yet");
        EXPECT_EQ(m().SlotBytes[static_cast<std::size_t>(s)], 0);
        EXPECT_EQ(mainForm().get<tk::Label>("Named", s).caption(), "No File Selected Yet");
    }
    EXPECT_EQ(m().CurrentSlot, 0);
    EXPECT_EQ(m().DirectorySlot, 4);
    EXPECT_EQ(m().PendingSlot, 4);
    for (int i = 1; i <= 1024; ++i) {
        ASSERT_EQ(m().Samples[static_cast<std::size_t>(i)], 0);
    }
    EXPECT_TRUE(mainForm().get<tk::Label>("Active0").visible());
    EXPECT_FALSE(mainForm().get<tk::Label>("Active1").visible());
    EXPECT_TRUE(mainForm().visible());
    EXPECT_FALSE(dirForm().visible());
}

TEST_F(StartStateTest, CalendarDateTimeAndScaleCaptions) {
    const char* months[] = {"",    "JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(m().MonthNames[static_cast<std::size_t>(i)], months[i]);
    }
    EXPECT_EQ(mainForm().get<tk::Label>("DateLabel").caption(), "12-15-2001");
    EXPECT_EQ(mainForm().get<tk::Label>("TimeLabel").caption(), "14:30:05");
    const auto& t11 = mainForm().get<tk::TextBox>("Text1", 1).text();
    EXPECT_EQ(t11.size(), 146u);
    EXPECT_EQ(t11.substr(26, 3), "100");
    EXPECT_EQ(t11.substr(t11.size() - 19), "P-Zentrova Norm (1)");
    EXPECT_EQ(mainForm().get<tk::TextBox>("Text2", 3).text().substr(0, 6), " |  | ");
}

} // namespace
} // namespace zentrova::testing
