#include <gtest/gtest.h>

#include "core/main_window.h"
#include "tests/core/app_fixture.h"

namespace zentrova::testing {
namespace {

namespace tk = toolkit;

class MainWindowTest : public AppFixture {
protected:
    void SetUp() override {
        writeSupport("ZentrovaClear.txt", "x\r\n");
        writeSupport("ZentrovaHistory.txt", "C:\\\r\n");
        writeSettings(" 888", " 1 ", "C:\\", workFolder());
        ASSERT_TRUE(start());
        auto& c = app().context();
        c.call.AcquireBatch = [this] { ++batches; };
        c.call.PlotDisk = [this] { ++diskBatches; };
    }
    tk::CheckBox& box(const char* name) { return mainForm().get<tk::CheckBox>(name); }
    void tick() { app().gate().tick(mainForm().get<tk::Timer>("Timer1")); }

    int batches = 0;
    int diskBatches = 0;
};

TEST_F(MainWindowTest, TimerRunsEverySecondOfAMillisecondAndIsEnabledAtStart) {
    const auto& timer = mainForm().get<tk::Timer>("Timer1");
    EXPECT_EQ(timer.interval(), 1);
    EXPECT_TRUE(timer.enabled());
}

TEST_F(MainWindowTest, TickServesEachRunBoxOnlyWithItsDataSource) {
    const struct {
        int unitRun, diskRun, source, batches, diskBatches;
        bool labelsSet;
    } cases[] = {
        {0, 0, 0, 0, 0, false}, {0, 0, 1, 0, 0, false}, {1, 0, 0, 1, 0, true},
        {1, 0, 1, 0, 0, false}, {0, 1, 1, 0, 1, true},  {0, 1, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        // Set the boxes quietly: the tick only reads them.
        app().context().call.AcquireBatch = [this] { ++batches; };
        batches = diskBatches = 0;
        box("ContinuousButton0").onClick(nullptr);
        box("ContinuousButton1").onClick(nullptr);
        box("ContinuousButton0").setValue(c.unitRun);
        box("ContinuousButton1").setValue(c.diskRun);
        m().DataSource = static_cast<state::Int16>(c.source);
        mainForm().get<tk::Label>("DateLabel").setCaption("old");
        platform.clock.second = 59;
        tick();
        EXPECT_EQ(batches, c.batches);
        EXPECT_EQ(diskBatches, c.diskBatches);
        EXPECT_EQ(mainForm().get<tk::Label>("DateLabel").caption() != "old", c.labelsSet);
        if (c.labelsSet) {
            EXPECT_EQ(mainForm().get<tk::Label>("TimeLabel").caption(), "14:30:59");
        }
    }
}

TEST_F(MainWindowTest, NoTickWhileAMessageBoxIsOpen) {
    box("ContinuousButton0").onClick(nullptr);
    box("ContinuousButton0").tick();
    platform.onMessage = [this](const FakePlatform::Message&) { tick(); };
    app().gate().run([this] { mainForm().get<tk::Label>("SpecialNote").userClick(); });
    EXPECT_EQ(batches, 0);
    tick();
    EXPECT_EQ(batches, 1);
}

TEST_F(MainWindowTest, NotesAreOneParagraphWithTheirIcons) {
    app().gate().run([this] { mainForm().get<tk::Label>("SpecialNote").userClick(); });
    app().gate().run([this] { mainForm().get<tk::Label>("Label4").userClick(); });
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text,
              "Beware when sampling higher frequency waveforms that you do not sample at "
              "'Sub-Harmonic' rates, which will give erroneous results. For example, sampling a "
              "20kHz waveform at the Zentrova 'V.Slow' rate could be interpreted as it having a "
              "frequency of only about 3kHz.");
    EXPECT_EQ(platform.messages[0].icon, tk::MsgIcon::Exclamation);
    EXPECT_EQ(platform.messages[1].icon, tk::MsgIcon::Information);
    const std::string note = platform.messages[1].text;
    EXPECT_NE(note.find("to cancel themselves when the mouse cursor remains over them, unlike in "
                        "some other software. You must shift the cursor away for them to become "
                        "hidden again."),
              std::string::npos);
    EXPECT_EQ(m().Prompt, note);
    for (const auto& msg : platform.messages) {
        EXPECT_EQ(msg.text.find('\r'), std::string::npos);
    }
}

TEST_F(MainWindowTest, ExitEndsAtOnceDuringARunAndSavesNothing) {
    box("ContinuousButton0").onClick(nullptr);
    box("ContinuousButton0").tick();
    const std::string settings = readSupport("ZentrovaSettings.txt");
    app().gate().run([this] { mainForm().get<tk::Label>("Label12").userClick(); });
    EXPECT_TRUE(app().gate().ended());
    EXPECT_EQ(platform.exitCode, 0);
    EXPECT_FALSE(app().gate().tick(mainForm().get<tk::Timer>("Timer1")));
    EXPECT_EQ(readSupport("ZentrovaSettings.txt"), settings);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(MainWindowTest, TheFrameCloseButtonEndsTheProgramToo) {
    app().gate().run([this] { mainForm().userClose(); });
    EXPECT_TRUE(app().gate().ended());
}

TEST_F(MainWindowTest, ShowScaleShowsThePairOfTheChosenKindAndRate) {
    const struct {
        int unit, selected, shown;
    } cases[] = {{1, 0, 0}, {1, 2, 2}, {1, 3, -1}, {2, 4, 4}, {2, 1, -1}, {0, 1, -1}, {3, 1, -1}};
    auto& c = app().context();
    for (const auto& row : cases) {
        for (int k = 0; k < 5; ++k) {
            mainForm().get<tk::OptionButton>("Option1", k).onClick(nullptr);
        }
        mainForm().get<tk::OptionButton>("Option1", row.selected).select();
        m().SelectedUnit = static_cast<state::Int16>(row.unit);
        core::ShowScale(c);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(mainForm().get<tk::TextBox>("Text1", k).visible(), k == row.shown)
                << row.unit << "/" << row.selected << " caption " << k;
            EXPECT_EQ(mainForm().get<tk::TextBox>("Text2", k).visible(), k == row.shown);
        }
    }
}

} // namespace
} // namespace zentrova::testing
