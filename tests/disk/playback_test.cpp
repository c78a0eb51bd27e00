// Playback from the file slots with real files: positions batch by batch and the wrap,
// the layouts, the warnings, a failing batch, activation and its recoveries.

#include <gtest/gtest.h>

#include <filesystem>

#include "disk/playback.h"
#include "tests/disk/disk_fixture.h"

namespace zentrova::testing {
namespace {

namespace fs = std::filesystem;
namespace tk = toolkit;

class PlaybackTest : public DiskFixture {
protected:
    long opens() { return app().diskPath().playback.opens(); }
};

TEST_F(PlaybackTest, A2070ByteTzaPlaysBothBatchesThenStartsAgain) {
    writeTza(samples(), "12152001143005.TZA", 2048);
    choose(2, "C:\\SAMPLES", "12152001143005.TZA");
    EXPECT_FALSE(dirForm().visible());
    EXPECT_TRUE(main<tk::CheckBox>("ContinuousButton1").ticked());
    EXPECT_EQ(m().PendingSlot, 2);
    EXPECT_EQ(main<tk::Label>("Named", 2).caption(), "12152001143005.TZA");
    EXPECT_EQ(main<tk::Label>("Bytes", 2).caption(), "2068");
    EXPECT_EQ(main<tk::Label>("FileClass").caption(),
              "Source = P-Zentrova  15DEC2001 14:30:05 Normal");
    const long before = opens();
    const int positions[] = {1044, 2068, 1044, 2068};
    for (int t = 0; t < 4; ++t) {
        ASSERT_TRUE(tick());
        EXPECT_EQ(m().FilePosition, positions[t]) << t;
        EXPECT_EQ(main<tk::ProgressBar>("ProgressBar1").value(), positions[t]);
        const int first = positions[t] == 1044 ? 0 : 1024;
        EXPECT_EQ(m().Samples[1], sample(first));
        EXPECT_EQ(m().Samples[1024], sample(first + 1023));
    }
    EXPECT_EQ(opens() - before, 2) << "one open per pass";
    EXPECT_EQ(m().DataSource, 1);
    EXPECT_TRUE(main<tk::Label>("Active1").visible());
    EXPECT_EQ(m().UnitReady, 1);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(PlaybackTest, AContinuousPlaybackTicksAtTheScreensPaceAndOnlyThen) {
    writeTza(samples(), "12152001143005.TZA", 2048);
    auto& timer = main<tk::Timer>("Timer1");
    EXPECT_FALSE(timer.displayPaced()) << "nothing plays yet";
    choose(2, "C:\\SAMPLES", "12152001143005.TZA");
    ASSERT_TRUE(main<tk::CheckBox>("ContinuousButton1").ticked());
    EXPECT_TRUE(timer.displayPaced());
    // Paced or not, each tick plays the next batch, in the file's order.
    for (const int position : {1044, 2068, 1044}) {
        ASSERT_TRUE(tick());
        EXPECT_EQ(m().FilePosition, position);
    }
    click(main<tk::CheckBox>("ContinuousButton1"));
    EXPECT_FALSE(main<tk::CheckBox>("ContinuousButton1").ticked());
    EXPECT_FALSE(timer.displayPaced());
}

TEST_F(PlaybackTest, A4118ByteMarvixFilePlaysEverySecondByteInTwoBatches) {
    writeFile(samples(), "15CE3007.W01", 4118);
    choose(0, "C:\\SAMPLES", "15CE3007.W01");
    for (const int position : {2068, 4116, 2068}) {
        ASSERT_TRUE(tick());
        EXPECT_EQ(m().FilePosition, position);
    }
    // Sample i is byte 2i of the batch (1-based): the second of each pair.
    EXPECT_EQ(m().Samples[1], (20 + 1) % 251);
    EXPECT_EQ(m().Samples[2], (20 + 3) % 251);
    for (int k = 0; k < 5; ++k) {
        EXPECT_FALSE(main<tk::TextBox>("Text1", k).visible()) << k;
    }
}

TEST_F(PlaybackTest, ATzaChosenThroughAllIsDescribedAsTzaButPlaysEverySecondByte) {
    writeTza(samples(), "12152001143005.TZA", 4096);
    choose(3, "C:\\SAMPLES", "12152001143005.TZA");
    EXPECT_EQ(main<tk::Label>("FileClass").caption(),
              "Source = P-Zentrova  15DEC2001 14:30:05 Normal");
    ASSERT_TRUE(tick());
    EXPECT_EQ(m().FilePosition, 2068);
    EXPECT_EQ(m().Samples[1], sample(1));
    EXPECT_EQ(m().Samples[2], sample(3));
}

TEST_F(PlaybackTest, AFileTooShortForOneTwoByteBatchFailsOnItsFirstBatch) {
    writeFile(samples(), "SHORT.QDK", 2002);
    choose(1, "C:\\SAMPLES", "SHORT.QDK");
    ASSERT_TRUE(main<tk::CheckBox>("ContinuousButton1").ticked());
    m().Samples[1] = 77;
    ASSERT_TRUE(tick());
    EXPECT_TRUE(app().errorForm().visible());
    EXPECT_EQ(app().errorForm().get<tk::Label>("Label7").caption(), "SHORT.QDK");
    EXPECT_FALSE(main<tk::CheckBox>("ContinuousButton1").ticked());
    EXPECT_EQ(m().FilePosition, 0);
    EXPECT_EQ(m().Samples[1], 77) << "the buffer keeps what it held";
    EXPECT_FALSE(app().diskPath().playback.isOpen());
}

TEST_F(PlaybackTest, ASlotFileDeletedWhilePlayingIsReportedAndPlaybackStops) {
    const auto file = writeTza(samples(), "12152001143005.TZA", 4096);
    choose(2, "C:\\SAMPLES", "12152001143005.TZA");
    ASSERT_TRUE(tick());
    ASSERT_TRUE(tick());
    ASSERT_TRUE(tick());
    ASSERT_TRUE(tick()); // the end of the file: the next batch reopens it
    fs::remove(file);
    ASSERT_TRUE(tick());
    EXPECT_TRUE(app().errorForm().visible());
    EXPECT_EQ(app().errorForm().get<tk::Label>("Label1").caption(),
              "File not found at stated location");
    EXPECT_FALSE(main<tk::CheckBox>("ContinuousButton1").ticked());
}

struct WarningCase {
    const char* control;
};

TEST_F(PlaybackTest, SinglePlotOrRunWithNoActiveSlotWarnsAndRedraws) {
    for (const char* control : {"SinglePlotDisk", "ContinuousButton1"}) {
        clearMessages();
        click(main<tk::Control>(control));
        ASSERT_EQ(platform.messages.size(), 1u) << control;
        EXPECT_EQ(platform.messages[0].text,
                  "No file selected yet\rChoose one via the green directory buttons\r"
                  "or via the circular buttons if a named file is shown");
        EXPECT_EQ(platform.messages[0].beepsBefore, 1);
        EXPECT_FALSE(main<tk::CheckBox>("ContinuousButton1").ticked());
    }
}

TEST_F(PlaybackTest, ActivatingAnEmptySlotSaysSoAndLeavesNoSlotActive) {
    click(main<tk::OptionButton>("Option2", 1));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "No file for this path selected\rChoose another option");
    EXPECT_EQ(platform.messages[0].icon, tk::MsgIcon::Information);
    EXPECT_FALSE(main<tk::OptionButton>("Option2", 1).value());
    EXPECT_EQ(m().PendingSlot, 4);
}

TEST_F(PlaybackTest, ActivatingADeletedFileReturnsToTheSlotActiveBefore) {
    writeTza(samples(), "12152001143005.TZA", 2048);
    const auto gone = writeFile(samples(), "15CE3007.W01", 4118);
    choose(0, "C:\\SAMPLES", "15CE3007.W01");
    choose(2, "C:\\SAMPLES", "12152001143005.TZA");
    ASSERT_EQ(m().PendingSlot, 2);
    fs::remove(gone);
    click(main<tk::OptionButton>("Option2", 0));
    EXPECT_TRUE(app().errorForm().visible());
    EXPECT_EQ(m().PendingSlot, 2);
    EXPECT_TRUE(main<tk::OptionButton>("Option2", 2).value());
    EXPECT_FALSE(main<tk::OptionButton>("Option2", 0).value());
}

TEST_F(PlaybackTest, ActivatingADeletedFileWithNoSlotActiveBeforeLeavesNone) {
    const auto gone = writeFile(samples(), "15CE3007.W01", 4118);
    choose(0, "C:\\SAMPLES", "15CE3007.W01");
    click(main<tk::CommandButton>("PSDirectory", 1)); // no slot active now
    click(dir<tk::CommandButton>("Quit"));
    fs::remove(gone);
    click(main<tk::OptionButton>("Option2", 0));
    EXPECT_TRUE(app().errorForm().visible());
    EXPECT_EQ(m().PendingSlot, 4);
    EXPECT_FALSE(main<tk::OptionButton>("Option2", 0).value());
}

TEST_F(PlaybackTest, TheFullPathOfASlot) {
    run([&] { main<tk::Label>("Named", 3).userDblClick(); });
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Full path name =\r\rNo File Selected Yet    ");
    writeTza(samples(), "12152001143005.TZA", 2048);
    choose(2, "C:\\SAMPLES", "12152001143005.TZA");
    run([&] { main<tk::Label>("Named", 2).userDblClick(); });
    EXPECT_EQ(platform.messages.back().text,
              "Full path name =\r\rC:\\SAMPLES\\12152001143005.TZA    ");
}

TEST_F(PlaybackTest, SinglePlotPlaysOneBatchAndStopsTheRun) {
    writeTza(samples(), "12152001143005.TZA", 2048);
    choose(2, "C:\\SAMPLES", "12152001143005.TZA");
    click(main<tk::CommandButton>("SinglePlotDisk"));
    EXPECT_FALSE(main<tk::CheckBox>("ContinuousButton1").ticked());
    EXPECT_EQ(m().FilePosition, 1044);
    EXPECT_TRUE(main<tk::TextBox>("Text1", 1).visible()); // the file's Normal rate
}

TEST_F(PlaybackTest, TheDirectoryButtonOfThePreparedSlotShowsTheWindowUnchanged) {
    fs::create_directories(samples() / "deeper");
    click(main<tk::CommandButton>("PSDirectory", 2));
    run([&] { dir<tk::DirList>("Dir1").userOpen("C:\\SAMPLES\\DEEPER"); });
    click(dir<tk::CommandButton>("Quit"));
    click(main<tk::CommandButton>("PSDirectory", 2));
    EXPECT_TRUE(dirForm().visible());
    EXPECT_EQ(dir<tk::DirList>("Dir1").path(), "C:\\samples\\deeper");
    EXPECT_FALSE(main<tk::Timer>("Timer1").enabled());
}

TEST_F(PlaybackTest, AnUnreachableSlotFolderAsksRetryOrCancel) {
    fs::create_directories(samples() / "gone");
    m().SlotDrive[1] = "C:\\SAMPLES\\GONE";
    fs::remove(samples() / "gone");
    platform.answers = {tk::MsgAnswer::Retry, tk::MsgAnswer::Cancel};
    click(main<tk::CommandButton>("PSDirectory", 1));
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text, "Drive not ready for\rC:\\SAMPLES\\GONE");
    EXPECT_EQ(platform.messages[0].buttons, tk::MsgButtons::RetryCancel);
    EXPECT_EQ(m().SlotDrive[1], m().CurrentDrive);
    EXPECT_EQ(m().ErrorContext, m().CurrentDrive);
}

} // namespace
} // namespace zentrova::testing
