// Choosing the unit kind, rate and channel: the captions shown, what the unit is told,
// the batches that follow, and the settings file.

#include <gtest/gtest.h>

#include <filesystem>

#include "link/unit_rates.h"
#include "tests/link/unit_fixture.h"

namespace zentrova::testing {
namespace {

namespace tk = toolkit;
namespace fs = std::filesystem;

// Starts from a stored unit kind, clicks as a user would, and compares the values on the data
// register, the program's state and the settings file. The helpers build the expected register
// values, so that a test can state a whole exchange in one line.
class UnitChoiceTest : public UnitFixture {
protected:
    // Each command is followed by a 0, and the pair 9, 0 repeats once per Fosc step: one step
    // leaves Fosc at 0, two at 1. resetWrites(10, 14, 1) gives 8, 0, 8, 0, 10, 0, 14, 0, 9, 0.
    std::vector<int> resetWrites(int channel, int rate, int foscSteps) {
        std::vector<int> w{8, 0, 8, 0, channel, 0, rate, 0};
        for (int i = 0; i < foscSteps; ++i) {
            w.insert(w.end(), {9, 0});
        }
        return w;
    }
    std::vector<int> then(std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    std::string settingsLine2() {
        const std::string s = readSupport("ZentrovaSettings.txt");
        const auto first = s.find("\r\n");
        return s.substr(first + 2, s.find("\r\n", first + 2) - first - 2);
    }
};

TEST_F(UnitChoiceTest, StartingWithPZentrovaChosenSetsTheZoneWithoutPortTraffic) {
    startWith(1);
    for (int k : {0, 1, 2}) {
        EXPECT_TRUE(main<tk::OptionButton>("Option1", k).visible()) << k;
    }
    EXPECT_TRUE(main<tk::OptionButton>("Option1", 1).value());
    EXPECT_TRUE(main<tk::Label>("Label8").visible());
    EXPECT_FALSE(main<tk::Label>("Label5").visible());
    EXPECT_EQ(shownPair(), 1);
    EXPECT_EQ(m().RateIndex, 1);
    EXPECT_TRUE(tap->writes.empty());
}

// button and pair are indexes on the form; rateIndex and foscBit are the setting sent to the unit.
// They part ways for P-Marvix, whose slow rate is button and pair 4 but keeps rateIndex 1 and is
// told apart by Fosc 1, hence the second 9 in its reset.
struct RateCase {
    const char* name;
    int unitKind;
    int button;
    int pair;
    int rateIndex;
    int foscBit;
    std::vector<int> reset;
};

class RateChangeTest : public UnitChoiceTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateChangeTest, ShowsThePairResetsAndTakesOneBatch) {
    const RateCase& p = GetParam();
    startWith(p.unitKind);
    click(main<tk::OptionButton>("Option1", p.button));
    EXPECT_EQ(shownPair(), p.pair);
    EXPECT_EQ(m().RateIndex, p.rateIndex);
    EXPECT_EQ(m().FoscBit, p.foscBit);
    // The reset sends the new setting; the single plot then needs no second reset.
    EXPECT_EQ(tap->writes, then(p.reset, batchWrites(1024)));
    EXPECT_EQ(m().ResetNeeded, 0);
    // The rate command is the index plus 13. Comparing the resulting rate also shows that the unit
    // was told its kind, since the same command can mean a different rate for each kind.
    EXPECT_EQ(unit->sampleRate(), link::unitSampleRate(p.unitKind == 2 ? link::UnitKind::PMarvix
                                                                       : link::UnitKind::PZentrova,
                                                       p.rateIndex + 13, p.foscBit));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RateChangeTest,
    ::testing::Values(RateCase{"ZentrovaVSlow", 1, 2, 2, 2, 0, {8, 0, 8, 0, 10, 0, 15, 0, 9, 0}},
                      RateCase{"ZentrovaSlow", 1, 0, 0, 0, 0, {8, 0, 8, 0, 10, 0, 13, 0, 9, 0}},
                      RateCase{
                          "MarvixSlow", 2, 4, 4, 1, 1, {8, 0, 8, 0, 10, 0, 14, 0, 9, 0, 9, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitChoiceTest, ARateChangeDuringARunOnlyResets) {
    startWith(1);
    click(box("ContinuousButton0"));
    // Drops the writes made when the run started, so that the list below holds the rate change
    // alone. A batch after the reset would make it longer and fail the comparison.
    tap->rearm();
    click(main<tk::OptionButton>("Option1", 2));
    EXPECT_EQ(tap->writes, resetWrites(10, 15, 1));
    EXPECT_TRUE(box("ContinuousButton0").ticked());
}

TEST_F(UnitChoiceTest, AFailedResetOnARateChangeShowsTwoResetMessages) {
    startWith(1);
    unit->setFaults({.silent = true});
    click(main<tk::OptionButton>("Option1", 0));
    // Both messages are about the reset here, whereas after a failed channel change the second one
    // is about the sample data.
    ASSERT_EQ(platform.messages.size(), 2u);
    for (const auto& message : platform.messages) {
        EXPECT_EQ(message.text.substr(0, 33), "No PIC response Default Pt0 reset");
    }
}

TEST_F(UnitChoiceTest, ClickingTheChosenKindAgainOnlyWritesTheSettings) {
    startWith(1);
    // These differ from the defaults, so the checks below show the click putting back 1 and 10.
    // Removing the file likewise shows that it is written anew.
    m().RateIndex = 2;
    m().ChannelCommand = 11;
    fs::remove(work() / "ZentrovaSettings.txt");
    click(main<tk::Label>("ZentrovaUnit"));
    EXPECT_TRUE(tap->writes.empty());
    EXPECT_EQ(m().RateIndex, 1);
    EXPECT_EQ(m().ChannelCommand, 10);
    EXPECT_EQ(settingsLine2(), " 1 ");
}

TEST_F(UnitChoiceTest, MarvixToZentrovaLeavesAllCaptionsHiddenUntilTheNextPlot) {
    startWith(2);
    click(main<tk::Label>("Label5")); // the "Not Selected" label of P-Zentrova
    EXPECT_EQ(m().SelectedUnit, 1);
    EXPECT_EQ(tap->writes, then(resetWrites(10, 14, 1), batchWrites(1024)));
    // Each box is checked by itself, because shownPair() gives -1 for a mismatched pair as well as
    // for none.
    for (int k = 0; k < 5; ++k) {
        EXPECT_FALSE(main<tk::TextBox>("Text1", k).visible()) << k;
        EXPECT_FALSE(main<tk::TextBox>("Text2", k).visible()) << k;
    }
    EXPECT_EQ(settingsLine2(), " 1 ");
    click(main<tk::Control>("SinglePlot"));
    EXPECT_EQ(shownPair(), 1);
}

TEST_F(UnitChoiceTest, TheChosenKindReachesTheSimulatedUnit) {
    startWith(1);
    click(main<tk::Label>("MarvixUnit"));
    // startWith sets no kind on the unit itself, so the change arrives through unitChosen, which
    // the tap passes on. The setting stays at command 14 with Fosc 0, and only the kind moves the
    // rate between 145 kHz and 1.15 MHz.
    EXPECT_EQ(unit->sampleRate(), link::unitSampleRate(link::UnitKind::PMarvix, 14, 0));
    click(main<tk::Label>("ZentrovaUnit"));
    EXPECT_EQ(unit->sampleRate(), link::unitSampleRate(link::UnitKind::PZentrova, 14, 0));
}

TEST_F(UnitChoiceTest, Channel2ResetsWithCommand11AndTakesABatchEvenAfterAFailedReset) {
    startWith(2);
    click(box("Channel"));
    EXPECT_EQ(m().ChannelCommand, 11);
    EXPECT_EQ(tap->writes, then(resetWrites(11, 14, 1), batchWrites(1024)));
    EXPECT_EQ(unit->channel(), 2);

    unit->setFaults({.silent = true});
    tap->rearm();
    // The second click goes back to channel 1. The failed reset does not end the action: its
    // message comes first, then the one from the batch.
    click(box("Channel"));
    EXPECT_EQ(m().ChannelCommand, 10);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text.substr(0, 33), "No PIC response Default Pt0 reset");
    EXPECT_EQ(platform.messages[1].text.substr(0, 50),
              "No PIC response while trying to obtain sample data");
    EXPECT_EQ(tap->writes.back(), 8) << "the batch was tried";
}

TEST_F(UnitChoiceTest, ASettingsFileThatCannotBeWrittenIsReportedNotHidden) {
    startWith(0);
    // The file has to go first, since create_directory fails on a name already taken by a file.
    fs::remove(work() / "ZentrovaSettings.txt");
    fs::create_directory(work() / "ZentrovaSettings.txt"); // in the way of the write
    click(main<tk::Label>("ZentrovaUnit"));
    EXPECT_TRUE(app().errorForm().visible());
    EXPECT_EQ(app().errorForm().get<tk::Label>("Label7").caption(), "ZentrovaSettings.txt");
    EXPECT_EQ(app().errorForm().get<tk::Label>("Label1").caption(),
              "Are you trying to write to a Read-Only disk?");
}

class ScalesTest : public UnitChoiceTest {
protected:
    // Looks the control up on each call instead of keeping a reference, as a test may start the
    // program again.
    tk::TextBox& text(const char* row, int k) { return main<tk::TextBox>(row, k); }
};

TEST_F(ScalesTest, EditThenSaveWritesTenLinesAndComesBackAfterARestart) {
    startWith(1);
    click(box("ContinuousButton0"));
    click(main<tk::Control>("Command2"));
    EXPECT_FALSE(box("ContinuousButton0").ticked());
    EXPECT_TRUE(main<tk::Control>("Command1").visible());
    EXPECT_FALSE(main<tk::Control>("Command2").visible());
    for (const char* row : {"Text1", "Text2"}) {
        for (int k = 0; k < 5; ++k) {
            EXPECT_FALSE(text(row, k).locked());
            EXPECT_TRUE(text(row, k).border());
            EXPECT_EQ(text(row, k).backColor(), tk::colors::White);
        }
    }
    app().gate().run([&] { text("Text1", 1).setText("  100 Hz, then 200"); });
    // A value other than 0, so that the check after saving shows it being set back.
    m().FilePosition = 1044;
    click(main<tk::Control>("Command1"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Scales saved OK");
    EXPECT_EQ(platform.messages[0].icon, tk::MsgIcon::Exclamation);
    EXPECT_EQ(platform.messages[0].beepsBefore, 1);
    EXPECT_EQ(m().FilePosition, 0);
    EXPECT_TRUE(main<tk::Control>("Command2").visible());
    EXPECT_FALSE(main<tk::Control>("Command1").visible());
    EXPECT_TRUE(text("Text2", 4).locked());
    EXPECT_FALSE(text("Text2", 4).border());
    EXPECT_EQ(text("Text2", 4).backColor(), tk::colors::ButtonFace);

    const std::string file = readSupport("ZentrovaScales.TXT");
    // Two rows of five captions, one to a line.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 10);
    // The dot is in the file only: reading drops it and keeps the two leading spaces, as the check
    // after the restart shows.
    EXPECT_NE(file.find(".  100 Hz, then 200\r\n"), std::string::npos);

    // Read back, the comma cuts the caption and shifts the ones after it.
    const std::string text2_0 = text("Text2", 0).text();
    const std::string text1_2 = text("Text1", 2).text();
    const std::string text1_0 = text("Text1", 0).text();
    // Loads the captions from the file again, which is why the old ones were copied into strings
    // first.
    ASSERT_TRUE(start());
    EXPECT_EQ(text("Text1", 0).text(), text1_0);
    EXPECT_EQ(text("Text1", 1).text(), "  100 Hz");
    // The space after the comma is lost too. From here each caption sits one place later: the old
    // Text1(2) is now at 3, and as the Text1 row comes before Text2 in the file, the old Text2(0)
    // lands in Text2(1).
    EXPECT_EQ(text("Text1", 2).text(), "then 200");
    EXPECT_EQ(text("Text1", 3).text(), text1_2);
    EXPECT_EQ(text("Text2", 1).text(), text2_0);
}

TEST_F(ScalesTest, AScalesFileThatCannotBeWrittenIsReportedAndEditingStays) {
    startWith(1);
    click(main<tk::Control>("Command2"));
    const std::string before = readSupport("ZentrovaScales.TXT");
    fs::rename(work() / "ZentrovaScales.TXT", work() / "kept");
    fs::create_directory(work() / "ZentrovaScales.TXT");
    // An entry inside keeps the directory from being deleted by a plain remove or replaced by a
    // rename, so the name stays blocked.
    fs::create_directory(work() / "ZentrovaScales.TXT" / "in-the-way");
    click(main<tk::Control>("Command1"));
    EXPECT_TRUE(app().errorForm().visible());
    EXPECT_EQ(app().errorForm().get<tk::Label>("Label7").caption(), "ZentrovaScales.TXT");
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(main<tk::Control>("Command1").visible());
    EXPECT_FALSE(text("Text1", 1).locked());

    // Once the way is clear the same click saves.
    fs::remove_all(work() / "ZentrovaScales.TXT");
    click(main<tk::Control>("Command1"));
    // No caption was edited, so the saved file must equal the one read before.
    EXPECT_EQ(readSupport("ZentrovaScales.TXT"), before);
    EXPECT_TRUE(text("Text1", 1).locked());
}

TEST_F(ScalesTest, AClickOnALockedCaptionMovesTheFocusToEditScales) {
    startWith(1);
    int focused = 0;
    // Counts focus changes on the edit button. A click on a locked caption adds one; clicking the
    // button itself, or a caption open for editing, adds none.
    main<tk::Control>("Command2").observe([&](const tk::Control&, tk::Property p) {
        focused += p == tk::Property::Focus;
    });
    click(text("Text1", 1));
    EXPECT_EQ(focused, 1);
    click(main<tk::Control>("Command2"));
    click(text("Text1", 1));
    EXPECT_EQ(focused, 1) << "no focus move while editing";
}

} // namespace
} // namespace zentrova::testing
