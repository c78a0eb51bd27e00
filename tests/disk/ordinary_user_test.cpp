// The directory window as an ordinary user meets it: folders this user may not read,
// names that cannot be kept in the line-based support files, names that differ only in
// letter case, a file too large for the slots' count, and a history pick of a folder
// that has gone. Tests that need a permission to be refused are skipped as root (root
// reads every folder); the test command runs them again as an unprivileged user.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "disk/file_selection.h"
#include "tests/disk/disk_fixture.h"

namespace zentrova::testing {
namespace {

namespace fs = std::filesystem;
namespace tk = toolkit;

class OrdinaryUserTest : public DiskFixture {
protected:
    const tk::Form& error() { return app().errorForm(); }
    std::string errorLabel(const char* name) {
        return app().errorForm().get<tk::Label>(name).caption();
    }
};

bool asRoot() {
    return ::geteuid() == 0;
}

TEST_F(OrdinaryUserTest, AFolderThisUserMayNotReadIsReportedAndTheListsKeepWhatTheyShowed) {
    if (asRoot()) {
        GTEST_SKIP() << "root reads every folder; run as an unprivileged user";
    }
    writeTza(samples(), "12152001143005.TZA", 2048);
    fs::create_directories(samples() / "LOCKED");
    fs::permissions(samples() / "LOCKED", fs::perms::none);
    openFor(2, "C:\\SAMPLES");
    // These are copies, since auto drops a reference; a reference would later compare the list
    // with itself.
    const auto foldersBefore = dir<tk::DirList>("Dir1").entries();
    const auto filesBefore = dir<tk::FileList>("File1").files();
    const std::string historyBefore = readSupport("ZentrovaHistory.txt");

    run([&] { dir<tk::DirList>("Dir1").userOpen("C:\\SAMPLES\\LOCKED"); });

    EXPECT_FALSE(app().gate().ended());
    EXPECT_TRUE(error().visible());
    EXPECT_EQ(errorLabel("Label3"), "Error number 70");
    EXPECT_EQ(errorLabel("Label2"), "Permission denied");
    EXPECT_EQ(dir<tk::DirList>("Dir1").path(), "C:\\samples");
    EXPECT_EQ(dir<tk::DirList>("Dir1").entries(), foldersBefore);
    EXPECT_EQ(dir<tk::FileList>("File1").path(), "C:\\samples");
    EXPECT_EQ(dir<tk::FileList>("File1").files(), filesBefore);
    EXPECT_EQ(m().CurrentPath, "C:\\SAMPLES");
    // Access is given back before the test ends, as a folder that cannot be read cannot be emptied
    // either. The checks above are EXPECT, so a failed one does not skip this line.
    fs::permissions(samples() / "LOCKED", fs::perms::owner_all);
    EXPECT_EQ(readSupport("ZentrovaHistory.txt"), historyBefore);
}

// Listing needs access to the folder only, so the locked file still has a row; the failure comes
// when the file itself is opened. Both the single and the double click are tried, and neither may
// leave a trace: SlotBytes stays 0, unlike after a file that is merely too short.
TEST_F(OrdinaryUserTest, AFileThisUserMayNotReadIsReportedAndNotChosen) {
    if (asRoot()) {
        GTEST_SKIP() << "root reads every file; run as an unprivileged user";
    }
    writeTza(samples(), "LOCKED.TZA", 2048);
    fs::permissions(samples() / "LOCKED.TZA", fs::perms::none);
    openFor(2, "C:\\SAMPLES");
    const int r = row("LOCKED.TZA");
    ASSERT_GE(r, 0);
    for (const bool choose : {false, true}) {
        clearMessages();
        run([&] {
            auto& list = dir<tk::FileList>("File1");
            choose ? list.userActivate(r) : list.userSelect(r);
        });
        EXPECT_TRUE(error().visible()) << choose;
        EXPECT_EQ(errorLabel("Label3"), "Error number 70") << choose;
    }
    fs::permissions(samples() / "LOCKED.TZA", fs::perms::owner_all);
    EXPECT_EQ(m().SlotBytes[2], 0);
    EXPECT_EQ(m().PendingSlot, 4);
}

TEST_F(OrdinaryUserTest, AHistoryPickOfAnUnreadableFolderIsReportedOnce) {
    if (asRoot()) {
        GTEST_SKIP() << "root reads every folder; run as an unprivileged user";
    }
    fs::create_directories(samples() / "LOCKED");
    fs::permissions(samples() / "LOCKED", fs::perms::none);
    openFor(2, "C:\\SAMPLES");
    // The beep count stands for the number of reports. A pick touches more than one list, and if
    // two of them reported the same folder the count would rise by 2.
    const int beeps = platform.beeps;
    run([&] {
        dir<tk::ComboBox>("Combo1").setText("C:\\SAMPLES\\LOCKED");
        dir<tk::ComboBox>("Combo1").userClick();
    });
    fs::permissions(samples() / "LOCKED", fs::perms::owner_all);
    EXPECT_EQ(platform.beeps, beeps + 1);
    EXPECT_EQ(errorLabel("Label3"), "Error number 70");
    EXPECT_EQ(dir<tk::DirList>("Dir1").path(), "C:\\samples");
}

// The pick names another drive, so drive and folder have to change together or not at all. If the
// drive list moved to C: before the missing folder was noticed, it would stand on C: with the
// folder list still on D:\.
TEST_F(OrdinaryUserTest, AHistoryPickOfAGoneFolderFromAnotherDriveIsReportedOnceAndMovesNothing) {
    fs::create_directories(dRoot() / "STICK");
    openFor(2, "C:\\SAMPLES");
    run([&] { dir<tk::DriveList>("Drive1").setDrive("D:"); });
    ASSERT_EQ(dir<tk::DirList>("Dir1").path(), "D:\\");
    clearMessages();
    const int beeps = platform.beeps;
    run([&] {
        dir<tk::ComboBox>("Combo1").setText("C:\\GONE");
        dir<tk::ComboBox>("Combo1").userClick();
    });
    EXPECT_EQ(platform.beeps, beeps + 1) << "one report";
    EXPECT_EQ(errorLabel("Label3"), "Error number 76");
    EXPECT_EQ(errorLabel("Label7"), "C:\\GONE");
    EXPECT_EQ(dir<tk::DirList>("Dir1").path(), "D:\\");
    EXPECT_EQ(dir<tk::DriveList>("Drive1").drive().substr(0, 2), "d:")
        << "the drive and folder lists stay on one drive";
}

// A folder whose name holds a line break, as a user's tools may make one.
struct BrokenName {
    // Serves as the name of the test, which may not hold a line break; name is what the folder is
    // called on disk.
    const char* label;
    const char* name;
};

class LineBreakFolderTest : public OrdinaryUserTest,
                            public ::testing::WithParamInterface<BrokenName> {};

// The support files hold one entry a line, so a folder named TWO, line break, LINES would come
// back as two entries. The refusal is checked on arrival, where HistoryCount stays at the 1 entry
// from start-up, again on choosing a file, and in both files after leaving.
TEST_P(LineBreakFolderTest, IsRefusedWhereItWouldBeKeptAndTheNextStartWorks) {
    const std::string name = GetParam().name;
    const fs::path folder = samples() / name;
    fs::create_directories(folder);
    writeTza(folder, "12152001143005.TZA", 2048);
    const std::string settingsBefore = readSupport("ZentrovaSettings.txt");
    openFor(2, "C:\\SAMPLES\\" + name);

    // Going there is allowed (its files are listed), keeping it is not.
    EXPECT_TRUE(error().visible());
    EXPECT_EQ(errorLabel("Label3"), "Error number 52");
    EXPECT_NE(errorLabel("Label1").find("line break"), std::string::npos) << errorLabel("Label1");
    EXPECT_EQ(m().HistoryCount, 1);
    EXPECT_EQ(dir<tk::ComboBox>("Combo1").text().find('\n'), std::string::npos);

    // Choosing a file there is refused; leaving by EXIT keeps nothing of it.
    const int r = row("12152001143005.TZA");
    ASSERT_GE(r, 0);
    run([&] { dir<tk::FileList>("File1").userActivate(r); });
    EXPECT_EQ(m().SlotBytes[2], 0);
    EXPECT_TRUE(dirForm().visible());
    click(dir<tk::CommandButton>("Quit"));
    EXPECT_EQ(readSupport("ZentrovaSettings.txt"), settingsBefore);
    for (const std::string file : {"ZentrovaSettings.txt", "ZentrovaHistory.txt"}) {
        EXPECT_EQ(readSupport(file).find(name), std::string::npos) << file;
    }

    // Drops the reports raised on purpose above, so that messages found after the second start are
    // its own.
    clearMessages();
    EXPECT_TRUE(start()) << "the next start";
    EXPECT_TRUE(platform.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Names, LineBreakFolderTest,
                         ::testing::Values(BrokenName{"Newline", "TWO\nLINES"},
                                           BrokenName{"CarriageReturn", "TWO\rLINES"},
                                           BrokenName{"Trailing", "ENDS\n"}),
                         [](const auto& info) { return std::string(info.param.label); });

// Shown paths are upper-cased, so a.TZA and A.TZA have the same SelectedPath and it cannot tell
// them apart. The byte counts can: 20 + 2048 gives 2068, and 20 + 4096 gives 4116. The test needs
// a file system that keeps letter case apart.
TEST_F(OrdinaryUserTest, NamesThatDifferOnlyInLetterCaseOpenTheFileClicked) {
    fs::create_directories(samples() / "case" / "Deep");
    fs::create_directories(samples() / "CASE" / "DEEP");
    // The folders too differ only in letter case: the clicked chain is followed.
    const fs::path folder = samples() / "case" / "Deep";
    writeTza(samples() / "CASE" / "DEEP", "a.TZA", 2048);
    writeTza(folder, "A.TZA", 4096);
    writeTza(folder, "a.TZA", 2048);
    {
        // A.TZA's first sample differs from a.TZA's.
        std::fstream other(folder / "A.TZA", std::ios::in | std::ios::out | std::ios::binary);
        // Opened for reading and writing, the file keeps its contents; for writing alone it would
        // be emptied. Offset 20 is the first sample behind the header, which goes from 3 to 200.
        // The block closes the stream, so the byte is on disk before the window reads it.
        other.seekp(20);
        other.put(static_cast<char>(200));
    }
    ASSERT_NE(sample(0), 200);
    openFor(2, "C:\\SAMPLES\\case\\Deep");
    ASSERT_EQ(dir<tk::DirList>("Dir1").path(), "C:\\samples\\case\\Deep");

    for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
             {"a.TZA", "File bytes = 2068"}, {"A.TZA", "File bytes = 4116"}}) {
        const int r = row(name);
        ASSERT_GE(r, 0) << name;
        run([&] { dir<tk::FileList>("File1").userSelect(r); });
        EXPECT_EQ(dir<tk::Label>("Label2").caption(), bytes) << name;
        // The texts the window shows stay upper-cased.
        EXPECT_EQ(m().SelectedPath, "C:\\SAMPLES\\CASE\\DEEP\\A.TZA");
    }
    run([&] { dir<tk::FileList>("File1").userActivate(row("a.TZA")); });
    EXPECT_EQ(m().SlotBytes[2], 2068);
    EXPECT_EQ(m().SlotPath[2], "C:\\SAMPLES\\CASE\\DEEP\\A.TZA");
    ASSERT_TRUE(tick());
    // The first sample read stands at index 1: it is 3 from a.TZA and would be 200 from A.TZA.
    EXPECT_EQ(m().Samples[1], sample(0)) << "a.TZA's samples are played, not A.TZA's";
}

TEST_F(OrdinaryUserTest, AFileTooLargeForTheSlotsCountIsRefusedAsAnOverflow) {
    // Sparse: 3 GiB on the listing, a few blocks on the disk.
    const fs::path big = samples() / "HUGE.TZA";
    writeTza(samples(), "HUGE.TZA", 2048);
    // 3 * 2^30 = 3221225472 bytes, more than the 2147483647 a signed 32-bit count can hold. The 3
    // has to be of a wide type before the shift, since a plain int would overflow. The file only
    // grows, so the header in front stays as written.
    fs::resize_file(big, std::uintmax_t{3} << 30);
    openFor(2, "C:\\SAMPLES");
    const int r = row("HUGE.TZA");
    ASSERT_GE(r, 0);

    run([&] { dir<tk::FileList>("File1").userSelect(r); });
    EXPECT_EQ(errorLabel("Label3"), "Error number 6");
    EXPECT_EQ(errorLabel("Label1"), "You appear to have found an excessively large number");
    // A count wrapped to 32 bits would come out negative, and a minus sign in the label would give
    // it away.
    EXPECT_EQ(dir<tk::Label>("Label2").caption().find('-'), std::string::npos);

    clearMessages();
    run([&] { dir<tk::FileList>("File1").userActivate(r); });
    EXPECT_EQ(errorLabel("Label3"), "Error number 6");
    EXPECT_EQ(m().SlotBytes[2], 0) << "never half-accepted";
    EXPECT_EQ(m().SlotPath[2], "No File Selected Yet");
    EXPECT_EQ(m().PendingSlot, 4);
}

} // namespace
} // namespace zentrova::testing
