// The three port boxes: the group behaviour, the test on the unit at the new base, and
// what reaches the settings file.

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/link/unit_fixture.h"

namespace zentrova::testing {
namespace {

namespace tk = toolkit;

class PortSelectionTest : public UnitFixture {
protected:
    std::vector<bool> ticked() {
        return {box("Port", 0).ticked(), box("Port", 1).ticked(), box("Port", 2).ticked()};
    }
    std::string settingsLine1() {
        const std::string s = readSupport("ZentrovaSettings.txt");
        return s.substr(0, s.find("\r\n"));
    }
};

struct PortCase {
    const char* name;
    std::uint16_t unitBase; // where the simulated unit answers
    std::vector<int> clicks;
    std::vector<bool> ticked;
    int portData;
    bool saved;
};

class PortClickTest : public PortSelectionTest, public ::testing::WithParamInterface<PortCase> {};

TEST_P(PortClickTest, LeavesOneBoxTickedAndSavesOnlyAGoodTest) {
    const PortCase& p = GetParam();
    startWith(1, p.unitBase);
    const std::string before = readSupport("ZentrovaSettings.txt");
    for (int k : p.clicks) {
        click(box("Port", k));
    }
    EXPECT_EQ(ticked(), p.ticked);
    EXPECT_EQ(m().PortData, p.portData);
    EXPECT_EQ(m().PortStatus, p.portData + 1);
    if (p.saved) {
        EXPECT_EQ(settingsLine1(), " " + std::to_string(p.portData));
        ASSERT_FALSE(platform.messages.empty());
        EXPECT_EQ(platform.messages.back().text,
                  "You've got it!\r\rThis Port value has been saved");
        EXPECT_EQ(platform.messages.back().icon, tk::MsgIcon::Exclamation);
        EXPECT_EQ(m().ResetNeeded, 0);
        // Reset, then a batch, at the new base.
        EXPECT_EQ(std::vector<int>(tap->writes.begin(), tap->writes.begin() + 10),
                  (std::vector<int>{8, 0, 8, 0, 10, 0, 14, 0, 9, 0}));
        EXPECT_EQ(tap->writes.size(), 10 + batchWrites(1024).size());
    } else {
        EXPECT_EQ(readSupport("ZentrovaSettings.txt"), before);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text.substr(0, 33), "No PIC response Default Pt0 reset");
        EXPECT_EQ(m().ResetNeeded, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PortClickTest,
    ::testing::Values(
        PortCase{"To278hWithTheUnitThere", 0x278, {1}, {false, true, false}, 632, true},
        PortCase{"To278hWithNoUnitThere", 0x378, {1}, {false, true, false}, 632, false},
        PortCase{"To3BChWithNoUnitThere", 0x378, {2}, {false, false, true}, 956, false},
        // Unticking the only ticked box, whichever it is, tests 378h again.
        PortCase{"The378hBoxAgain", 0x378, {0}, {true, false, false}, 888, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortSelectionTest, ClickingTheTickedBoxFallsBackTo378h) {
    startWith(1);
    click(box("Port", 2)); // fails: no unit at 3BCh
    ASSERT_EQ(ticked(), (std::vector<bool>{false, false, true}));
    platform.messages.clear();
    tap->rearm();
    click(box("Port", 2));
    EXPECT_EQ(ticked(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(m().PortData, 888);
    EXPECT_EQ(settingsLine1(), " 888");
    EXPECT_EQ(platform.messages.back().text, "You've got it!\r\rThis Port value has been saved");
    // One test only: the handler runs of the unticked boxes stop at once.
    EXPECT_EQ(std::count(tap->writes.begin(), tap->writes.end(), 9), 1);
}

// The port tested well but its base cannot be written: the error window names the
// settings file, and the user is not told that the value has been saved.
TEST_F(PortSelectionTest, ASettingsWriteThatFailsIsReportedWithoutTheSavedMessage) {
    startWith(1, 0x278);
    const std::string before = readSupport("ZentrovaSettings.txt");
    writeSteps.failing = WriteStep::Rename;
    writeSteps.error = ENOSPC;
    click(box("Port", 1));
    EXPECT_EQ(m().ResetNeeded, 0) << "the unit answered at 278h";
    EXPECT_EQ(tap->writes.size(), 10 + batchWrites(1024).size());
    EXPECT_TRUE(app().errorForm().visible());
    EXPECT_EQ(app().errorForm().get<tk::Label>("Label7").caption(), "ZentrovaSettings.txt");
    for (const auto& message : platform.messages) {
        EXPECT_FALSE(message.text.starts_with("You've got it!")) << message.text;
    }
    EXPECT_EQ(readSupport("ZentrovaSettings.txt"), before);
    EXPECT_EQ(m().PortData, 632) << "the base stays in use";
}

TEST_F(PortSelectionTest, WithNoUnitKindTheTestRefusesThePlotButSavesTheBase) {
    startWith(0, 0x278);
    click(box("Port", 1));
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text,
              "You must select a PIC unit first by clicking on its name caption");
    EXPECT_EQ(platform.messages[1].text, "You've got it!\r\rThis Port value has been saved");
    EXPECT_EQ(settingsLine1(), " 632");
}

TEST_F(PortSelectionTest, AStartFromA632SettingsUsesItWhileThe378hBoxShowsTicked) {
    writeSettings(" 632", " 1 ", "C:\\", workFolder());
    unit = std::make_unique<link::SimulatedUnit>(link::SimulatedUnit::Settings{.base = 0x278});
    realPort = [this](state::Int16) {
        auto port = std::make_unique<UnitTap>(*unit);
        tap = port.get();
        return port;
    };
    ASSERT_TRUE(start());
    EXPECT_EQ(m().PortData, 632);
    EXPECT_EQ(m().PortStatus, 633);
    EXPECT_EQ(ticked(), (std::vector<bool>{true, false, false}));
    tap->rearm();
    platform.messages.clear(); // the welcome message of a first start
    click(main<tk::Control>("SinglePlot"));
    EXPECT_EQ(m().ResetNeeded, 0);
    EXPECT_TRUE(platform.messages.empty());
}

} // namespace
} // namespace zentrova::testing
