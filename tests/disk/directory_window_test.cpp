// The directory window with real folders: file details and selection, the filter, the
// notes, the history written on leaving, closing by the frame, and failures of the
// drive and folder lists.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "disk/directory_window.h"
#include "disk/file_selection.h"
#include "tests/disk/disk_fixture.h"

namespace zentrova::testing {
namespace {

namespace fs = std::filesystem;
namespace tk = toolkit;

// Adds the selection of a file by its name to the disk fixture. The name must already be in the
// list, since the row is looked up at the moment of the call.
class DirectoryWindowTest : public DiskFixture {
protected:
    void clickFile(const std::string& name) {
        const int r = row(name);
        // A failed ASSERT leaves only this helper, not the test that called it. It keeps a row
        // below 0, the answer for a name not listed, from being selected.
        ASSERT_GE(r, 0) << name;
        run([&] { dir<tk::FileList>("File1").userSelect(r); });
    }
};

// Ordering by character codes puts capitals before small letters, so "c:\a" comes after "C:\B" and
// counts as a different entry from "C:\A". Of the four entries only the exact repeat is dropped.
TEST(HistoryCleaning, SortsByCharacterCodesAndDropsRepeatsAndEmpties) {
    EXPECT_EQ(disk::cleanHistory({"C:\\B", "C:\\A", "c:\\a", "C:\\A"}),
              (std::vector<std::string>{"C:\\A", "C:\\B", "c:\\a"}));
    EXPECT_EQ(disk::cleanHistory({"", "C:\\X", "", "C:\\X"}), (std::vector<std::string>{"C:\\X"}));
    EXPECT_TRUE(disk::cleanHistory({}).empty());
}

// Two bytes are taken off the length: 2070 gives 2068 and 1500 gives 1498. An empty file gives 0
// and not -2. Slot 0 also turns a remainder that is too small into none, so 5 bytes count as 0
// there but as 3 in slot 2.
TEST(ByteCount, TakesTooFewSamplesAsNone) {
    const struct {
        std::int64_t length;
        int slot;
        std::int64_t count;
    } cases[] = {{2070, 2, 2068}, {0, 2, 0}, {1500, 0, 1498}, {5, 0, 0}, {5, 2, 3}, {4, 2, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(disk::usableByteCount(c.length, c.slot), c.count) << c.length << "/" << c.slot;
    }
}

struct DetailsCase {
    const char* name;
    std::size_t length; // 0: an own file of 2048 samples
    int slot;
    const char* bytes;
    const char* description; // nullptr: cleared, no other file's source stays
    int beeps;
};

class FileDetailsTest : public DirectoryWindowTest,
                        public ::testing::WithParamInterface<DetailsCase> {};

TEST_P(FileDetailsTest, ShowTheCountAndTheSource) {
    const DetailsCase& p = GetParam();
    if (p.length == 0) {
        writeTza(samples(), p.name, 2048);
    } else {
        writeFile(samples(), p.name, p.length);
    }
    openFor(p.slot, "C:\\SAMPLES");
    // Puts a known text in the label first. Without it an empty caption after the click would not
    // show that the click cleared anything.
    run([&] { dir<tk::Label>("Label1").setCaption("before"); });
    clearMessages();
    clickFile(p.name);
    EXPECT_EQ(dir<tk::Label>("Label2").caption(), p.bytes);
    EXPECT_EQ(dir<tk::Label>("Label1").caption(), p.description ? p.description : "");
    EXPECT_EQ(dir<tk::TextBox>("Text1").text(), p.name);
    // The path is recorded for files that are too short as well, so a selected path does not mean
    // that the file can be played.
    EXPECT_EQ(m().SelectedPath, std::string("C:\\SAMPLES\\") + p.name);
    EXPECT_EQ(platform.beeps, p.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileDetailsTest,
    ::testing::Values(DetailsCase{"12152001143005.TZA", 0, 2, "File bytes = 2068",
                                  "Source = P-Zentrova  15DEC2001 14:30:05 Norm", 0},
                      DetailsCase{"EMPTY.TZA", 2, 2, "NOT ENOUGH BYTES IN FILE! = 0", nullptr, 1},
                      DetailsCase{"SHORT.TZA", 1500, 2, "NOT ENOUGH BYTES IN FILE! = 1498", nullptr,
                                  1},
                      DetailsCase{"TINY.W01", 5, 0, "NOT ENOUGH BYTES IN FILE! = 0", nullptr, 1}));

TEST_F(DirectoryWindowTest, AFileInARootFolderHasNoDoubledBackslash) {
    writeFile(dRoot(), "x.qdk", 4118);
    openFor(3, "D:\\");
    clickFile("x.qdk");
    // The folder already ends in a backslash, so none is added before the name. The name is put in
    // upper case although the file on the disk is x.qdk.
    EXPECT_EQ(m().SelectedPath, "D:\\X.QDK");
    // The upper-cased path still opens the file on a case-sensitive file system.
    run([&] { dir<tk::FileList>("File1").userActivate(row("x.qdk")); });
    EXPECT_EQ(m().SlotPath[3], "D:\\X.QDK");
    EXPECT_EQ(m().PendingSlot, 3);
    EXPECT_TRUE(tick());
    // 2068 is 20 + 2048, so one tick in this slot moves on by 2048 bytes. In slot 2 the position
    // after one tick is 1044, which is 20 + 1024.
    EXPECT_EQ(m().FilePosition, 2068);
}

TEST_F(DirectoryWindowTest, ADoubleClickOnAShortFileKeepsTheWindowOpenAndTheRowUnchanged) {
    writeFile(samples(), "SHORT.TZA", 1500);
    openFor(2, "C:\\SAMPLES");
    run([&] { dir<tk::FileList>("File1").userActivate(row("SHORT.TZA")); });
    EXPECT_TRUE(dirForm().visible());
    // A double click gives the refusal without the count, unlike the single click, which adds "=
    // 1498".
    EXPECT_EQ(dir<tk::Label>("Label2").caption(), "NOT ENOUGH BYTES IN FILE!");
    EXPECT_EQ(main<tk::Label>("Named", 2).caption(), "No File Selected Yet");
    EXPECT_EQ(m().SlotBytes[2], 1498); // recorded, though not shown
    // Not the slot that was opened: a file that is accepted sets this to its own slot, as the test
    // above does with 3, so the short file is not waiting to be played.
    EXPECT_EQ(m().PendingSlot, 4);
}

TEST_F(DirectoryWindowTest, ChoosingAFileSavesTheSettingsAndWritesTheHistory) {
    writeTza(samples(), "12152001143005.TZA", 2048);
    choose(2, "C:\\SAMPLES", "12152001143005.TZA");
    EXPECT_EQ(readSupport("ZentrovaHistory.txt").find("C:\\SAMPLES\r\n") != std::string::npos,
              true);
    EXPECT_NE(readSupport("ZentrovaSettings.txt").find("C:\\SAMPLES"), std::string::npos);
    EXPECT_TRUE(main<tk::Timer>("Timer1").enabled());
    EXPECT_EQ(m().CurrentSlot, 2);
}

TEST_F(DirectoryWindowTest, TheFilterListsOnlyNamesThatStartWithItsText) {
    writeTza(samples(), "12152001143005.TZA", 2048);
    writeTza(samples(), "01012002000000.TZA", 2048);
    openFor(2, "C:\\SAMPLES");
    run([&] { dir<tk::TextBox>("Text2").setText("1215"); });
    // The text alone does not filter; only the ticked box does. Once it is ticked, "1215" keeps
    // 12152001143005.TZA and drops 01012002000000.TZA, and unticking it brings both back.
    EXPECT_EQ(dir<tk::FileList>("File1").files().size(), 2u) << "unticked: only re-read";
    click(dir<tk::CheckBox>("FilterBox"));
    EXPECT_EQ(dir<tk::FileList>("File1").files(), std::vector<std::string>{"12152001143005.TZA"});
    click(dir<tk::CheckBox>("FilterBox"));
    EXPECT_EQ(dir<tk::FileList>("File1").files().size(), 2u);
}

TEST_F(DirectoryWindowTest, AFilterNamingAMissingFolderIsReported) {
    openFor(2, "C:\\SAMPLES");
    click(dir<tk::CheckBox>("FilterBox"));
    // The backslash at the end makes the text name a folder instead of the beginning of a file
    // name. The box is already ticked, so the change takes effect at once.
    run([&] { dir<tk::TextBox>("Text2").setText("NOWHERE\\"); });
    EXPECT_TRUE(app().errorForm().visible());
    EXPECT_EQ(app().errorForm().get<tk::Label>("Label3").caption(), "Error number 76");
}

TEST_F(DirectoryWindowTest, NotesOpensTheViewerOrReportsAMissingFile) {
    openFor(2, "C:\\SAMPLES");
    click(dir<tk::CommandButton>("Notes"));
    ASSERT_EQ(platform.viewerFiles.size(), 1u);
    EXPECT_EQ(fs::path(platform.viewerFiles[0]).filename(), "ZentrovaNotesDIR.TXT");
    EXPECT_TRUE(main<tk::Timer>("Timer1").enabled());

    removeSupport("ZentrovaNotesDIR.TXT");
    click(dir<tk::CommandButton>("Notes"));
    // Still 1 from the first click: a missing notes file is noticed before the viewer is asked to
    // open anything.
    EXPECT_EQ(platform.viewerFiles.size(), 1u);
    EXPECT_TRUE(app().errorForm().visible());
    EXPECT_EQ(app().errorForm().get<tk::Label>("Label7").caption(), "ZentrovaNotesDIR.TXT");
    EXPECT_EQ(app().errorForm().get<tk::Label>("Label1").caption(),
              "File not found at stated location");
}

// With the notes there but no viewer installed, the report names the viewer as the
// step and says which viewers were tried, not that the notes file is missing.
TEST_F(DirectoryWindowTest, NotesWithoutAViewerSaysNoViewerWasFound) {
    openFor(2, "C:\\SAMPLES");
    platform.viewerFails = true;
    click(dir<tk::CommandButton>("Notes"));
    const auto& report = app().errorForm();
    ASSERT_TRUE(report.visible());
    EXPECT_EQ(report.get<tk::Label>("Label7").caption(), "Text viewer for ZentrovaNotesDIR.TXT");
    EXPECT_EQ(report.get<tk::Label>("Label2").caption(),
              "No text viewer found (tried xdg-open, gedit)");
    // The timer stays stopped when no viewer opens, whereas notes that open successfully start it
    // again.
    EXPECT_FALSE(main<tk::Timer>("Timer1").enabled());
}

TEST_F(DirectoryWindowTest, LeavingWritesTheCleanedHistory) {
    // The start reads the history, so the file has to be written before start() is called. It
    // holds one exact repeat and two entries that differ only in case.
    writeSupport("ZentrovaHistory.txt", "C:\\B\r\nC:\\A\r\nc:\\a\r\nC:\\A\r\n");
    ASSERT_TRUE(start());
    // Start-up also notes the working folder, the history box's folder.
    click(main<tk::CommandButton>("PSDirectory", 2));
    run([&] { dir<tk::DirList>("Dir1").userOpen("D:\\"); });
    click(dir<tk::CommandButton>("Quit"));
    EXPECT_EQ(readSupport("ZentrovaHistory.txt"),
              "C:\\A\r\nC:\\B\r\nC:\\HOME\\USER\\ZENTROVA\r\nc:\\a\r\n");
    // Four lines are read, one repeat goes, and the working folder noted at start-up is added: 4 -
    // 1 + 1 = 4.
    EXPECT_EQ(m().HistoryCount, 4);
    // The box keeps its list in its own alphabetical order.
    EXPECT_EQ(dir<tk::ComboBox>("Combo1").items(),
              (std::vector<std::string>{"C:\\A", "c:\\a", "C:\\B", "C:\\HOME\\USER\\ZENTROVA"}));
    EXPECT_FALSE(dirForm().visible());
    EXPECT_TRUE(main<tk::Timer>("Timer1").enabled());
}

TEST_F(DirectoryWindowTest, ClosingTheWindowByItsFrameLeavesAsExitDoes) {
    openFor(2, "C:\\SAMPLES");
    // The timer has to be stopped while the window is open, or finding it running afterwards would
    // not prove that closing started it.
    ASSERT_FALSE(main<tk::Timer>("Timer1").enabled());
    run([&] { dirForm().userClose(); });
    EXPECT_FALSE(dirForm().visible());
    EXPECT_TRUE(main<tk::Timer>("Timer1").enabled());
    EXPECT_NE(readSupport("ZentrovaHistory.txt").find("C:\\SAMPLES"), std::string::npos);
}

// A click that is refused, after one that showed a file's details: none of that file's
// details stay beside the refusal, and the name shown is the refused file's.
TEST_F(DirectoryWindowTest, ARefusedClickLeavesNoneOfThePreviousFilesDetails) {
    // Each row names a file that can be shown, a file that will be refused, and the change that
    // brings the refusal about. The third row's change writes the same size again, because there
    // the name itself is at fault; its byte count is therefore shown before the error.
    const struct {
        const char* refusal;
        int slot;
        const char* shown; // a file whose details show first
        const char* name;
        std::function<void()> make; // once the folder is listed, before the click
        const char* bytes;
        bool reported;
    } cases[] = {
        {"too short", 2, "12152001143005.TZA", "SHORT.TZA",
         [this] { writeFile(samples(), "SHORT.TZA", 1500); }, "NOT ENOUGH BYTES IN FILE! = 1498",
         false},
        {"deleted once listed", 2, "12152001143005.TZA", "GONE.TZA",
         [this] { fs::remove(samples() / "GONE.TZA"); }, "", true},
        {"a month code out of range", 0, "15C03007.W01", "15Z03007.W01",
         [this] { writeFile(samples(), "15Z03007.W01", 4118); }, "File bytes = 4116", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        writeTza(samples(), "12152001143005.TZA", 2048);
        writeFile(samples(), "15C03007.W01", 4118);
        // Every refused file starts out long enough and present, so it gets its row in the list.
        // What make() does later happens behind the list's back.
        writeFile(samples(), c.name, 4118);
        openFor(c.slot, "C:\\SAMPLES");
        click(dir<tk::CommandButton>("RefreshA"));
        // The row is fetched now and used after make(), because a name may no longer be found once
        // its file has been deleted.
        const int r = row(c.name);
        ASSERT_GE(r, 0);
        clickFile(c.shown);
        ASSERT_FALSE(app().errorForm().visible());
        // The first file must really have left a description, otherwise the empty label after the
        // refusal would prove nothing.
        ASSERT_NE(dir<tk::Label>("Label1").caption(), "");
        clearMessages();
        c.make();
        run([&] { dir<tk::FileList>("File1").userSelect(r); });
        EXPECT_EQ(dir<tk::Label>("Label1").caption(), "");
        EXPECT_EQ(dir<tk::Label>("Label2").caption(), c.bytes);
        EXPECT_EQ(dir<tk::TextBox>("Text1").text(), c.name);
        EXPECT_EQ(m().SelectedPath, std::string("C:\\SAMPLES\\") + c.name);
        EXPECT_EQ(app().errorForm().visible(), c.reported);
        // Closes the report and the window and deletes the file, so that the next round starts
        // without a visible error or an extra row.
        app().errorForm().hide();
        click(dir<tk::CommandButton>("Quit"));
        fs::remove(samples() / c.name);
    }
}

TEST_F(DirectoryWindowTest, AFolderDeletedBeforeItIsOpenedIsReported) {
    fs::create_directories(samples() / "old");
    openFor(2, "C:\\SAMPLES");
    fs::remove(samples() / "old");
    run([&] { dir<tk::DirList>("Dir1").userOpen("C:\\SAMPLES\\OLD"); });
    EXPECT_TRUE(app().errorForm().visible());
    EXPECT_EQ(app().errorForm().get<tk::Label>("Label7").caption(),
              "Problem Trying to Change Directory Path");
    // The list is back at the folder it showed before, spelled as on the disk and not as it was
    // typed.
    EXPECT_EQ(dir<tk::DirList>("Dir1").path(), "C:\\samples");
}

TEST_F(DirectoryWindowTest, AHistoryPickOfAFolderThatIsGoneIsReported) {
    openFor(2, "C:\\SAMPLES");
    run([&] {
        auto& combo = dir<tk::ComboBox>("Combo1");
        combo.addItem("C:\\NOT\\THERE");
        // The box keeps its own alphabetical order, so the new entry need not be the last one and
        // its position has to be looked up.
        combo.userPick(static_cast<int>(
            std::find(combo.items().begin(), combo.items().end(), "C:\\NOT\\THERE") -
            combo.items().begin()));
    });
    EXPECT_TRUE(app().errorForm().visible());
    EXPECT_EQ(dir<tk::DirList>("Dir1").path(), "C:\\samples");
}

TEST_F(DirectoryWindowTest, AHomeDriveThatHasGoneLeavesTheStateAndSettingsAsTheyWere) {
    const std::string settings = readSupport("ZentrovaSettings.txt");
    const std::string drive = m().CurrentDrive;
    fs::remove_all(dRoot()); // the volume behind D: has gone
    auto& list = main<tk::DriveList>("Drive1");
    int d = -1;
    // Finds the row of D: by its letter, which the list gives in lower case, so the test does not
    // depend on the order of the drives.
    for (std::size_t i = 0; i < list.drives().size(); ++i) {
        if (list.drives()[i][0] == 'd') {
            d = static_cast<int>(i);
        }
    }
    ASSERT_GE(d, 0);
    run([&] { list.userSelect(d); });
    EXPECT_TRUE(app().errorForm().visible());
    // The state, the file and the visible list must agree after the failure; a list left on D:
    // would show a drive that the program does not use.
    EXPECT_EQ(m().CurrentDrive, drive);
    EXPECT_EQ(readSupport("ZentrovaSettings.txt"), settings);
    EXPECT_EQ(list.drive()[0], 'c');
}

TEST_F(DirectoryWindowTest, AMarvixNameWithAMonthCodeOutOfRangeIsReported) {
    // By the same count the C in 15C03007.W01, a name that is accepted, stands for 12, the last
    // month there is.
    writeFile(samples(), "15Z03007.W01", 4118); // Z decodes to 35
    openFor(0, "C:\\SAMPLES");
    clickFile("15Z03007.W01");
    EXPECT_TRUE(app().errorForm().visible());
    EXPECT_EQ(app().errorForm().get<tk::Label>("Label3").caption(), "Error number 9");
}

TEST_F(DirectoryWindowTest, NamesWithSpacesAndBytesBeyondAsciiPlay) {
    const std::string name = "my take \xC3\xA9t\xC3\xA9.TZA";
    writeTza(samples(), name, 2048);
    choose(2, "C:\\SAMPLES", name);
    EXPECT_EQ(m().PendingSlot, 2);
    ASSERT_TRUE(tick());
    // 1044 is 20 + 1024: the file was found under its unusual name and one batch was read from it.
    EXPECT_EQ(m().FilePosition, 1044);
    EXPECT_FALSE(app().errorForm().visible());
}

TEST_F(DirectoryWindowTest, AHistoryFileThatCannotBeWrittenIsReportedAndTheWindowStillCloses) {
    removeSupport("ZentrovaHistory.txt");
    // A folder in the file's place cannot be replaced by a file, and because it is not empty a
    // simple removal would fail too. Its contents must still be there at the end.
    fs::create_directories(work() / "ZentrovaHistory.txt" / "in-the-way");
    openFor(2, "C:\\SAMPLES");
    click(dir<tk::CommandButton>("Quit"));
    EXPECT_TRUE(app().errorForm().visible());
    EXPECT_EQ(app().errorForm().get<tk::Label>("Label7").caption(), "ZentrovaHistory.txt");
    EXPECT_FALSE(dirForm().visible());
    EXPECT_TRUE(main<tk::Timer>("Timer1").enabled());
    EXPECT_TRUE(fs::is_directory(work() / "ZentrovaHistory.txt" / "in-the-way"));
}

// Names that a shell or a careless parser would take apart, and links that lead
// nowhere or round in a circle, in the folder beside them.
class HostileNamesTest : public DirectoryWindowTest,
                         public ::testing::WithParamInterface<const char*> {
protected:
    // The base class goes first, as the links are placed in its samples folder. SELF leads back to
    // the folder that holds it and can be entered, while CYCLE names itself and never leads
    // anywhere.
    void SetUp() override {
        DirectoryWindowTest::SetUp();
        fs::create_symlink("loop", samples() / "loop.TZA");
        fs::create_symlink("nowhere.TZA", samples() / "dangling.TZA");
        fs::create_directory_symlink(".", samples() / "SELF");
        fs::create_symlink("CYCLE", samples() / "CYCLE");
    }
};

std::string longestName() {
    return std::string(251, 'n') + ".TZA"; // 255 bytes, the most a name may hold
}

TEST_P(HostileNamesTest, AreListedDescribedChosenAndPlayed) {
    // The empty parameter stands for the longest name, which is built at run time; the parameters
    // are bare pointers and would not keep a temporary string alive.
    const std::string name = GetParam()[0] != '\0' ? GetParam() : longestName();
    writeTza(samples(), name, 2048);
    openFor(2, "C:\\SAMPLES");
    EXPECT_GE(row(name), 0);
    // Neither link leads to a file, so neither gets a row, though both names end in .TZA.
    EXPECT_LT(row("loop.TZA"), 0);
    EXPECT_LT(row("dangling.TZA"), 0);
    clickFile(name);
    EXPECT_EQ(dir<tk::Label>("Label2").caption(), "File bytes = 2068");
    EXPECT_EQ(dir<tk::Label>("Label1").caption(), "Source unknown"); // not a stamp
    EXPECT_EQ(dir<tk::TextBox>("Text1").text(), name);
    run([&] { dir<tk::FileList>("File1").userActivate(row(name)); });
    EXPECT_EQ(m().PendingSlot, 2);
    ASSERT_TRUE(tick());
    EXPECT_EQ(m().FilePosition, 1044);
    EXPECT_FALSE(app().errorForm().visible());
    EXPECT_FALSE(fs::exists(samples() / "pwned")) << "a name was run as a command";
}

INSTANTIATE_TEST_SUITE_P(Names, HostileNamesTest,
                         ::testing::Values("with  two spaces .TZA",
                                           "quotes 'single' \"double\".TZA",
                                           "semi;colon & amp | pipe.TZA",
                                           "$(touch pwned) `touch pwned`.TZA",
                                           "new\nline\rand tab\t.TZA",
                                           "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5.TZA",
                                           "-starts with a dash.TZA", "*?[wild].TZA", ""),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // The names hold characters that a test name may not contain, so the
                             // tests are numbered instead.
                             return "Name" + std::to_string(info.index);
                         });

// A folder linked to itself can be entered again and again, and a link to itself is no
// folder at all: the lists never walk into either for ever.
TEST_F(HostileNamesTest, LinkLoopsNeitherHangNorBreakTheLists) {
    openFor(2, "C:\\SAMPLES");
    writeTza(samples(), "A.TZA", 2048);
    for (int i = 0; i < 3; ++i) {
        // Each round adds \SELF to the current path, and the path is kept as walked and not
        // shortened to the real folder. Three rounds therefore give three levels, with the same
        // files in each.
        run([&] { dir<tk::DirList>("Dir1").userOpen(dir<tk::DirList>("Dir1").path() + "\\SELF"); });
    }
    EXPECT_EQ(dir<tk::DirList>("Dir1").path(), "C:\\samples\\SELF\\SELF\\SELF");
    EXPECT_GE(row("A.TZA"), 0);
    EXPECT_FALSE(app().errorForm().visible());
    run([&] { dir<tk::DirList>("Dir1").userOpen("C:\\SAMPLES\\CYCLE"); });
    // For the link to itself the test asks only that the call returns and that the window stays
    // open.
    EXPECT_TRUE(dirForm().visible());
}

} // namespace
} // namespace zentrova::testing
