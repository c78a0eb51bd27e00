#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/main_form.h"
#include "core/startup.h"
#include "disk/directory_nav.h"
#include "link/port_factory.h"
#include "state/settings_writer.h"
#include "state/text_lines.h"
#include "tests/core/app_fixture.h"

namespace zentrova::testing {
namespace {

namespace tk = toolkit;

const char* kMarker = "ZentrovaClear.txt";

class StartupTest : public AppFixture {
protected:
    void markNotFirstRun(const std::string& history = "C:\\\r\n") {
        writeSupport(kMarker, "Zentrova first loaded 01-01-2001 00:00:00\r\n");
        writeSupport("ZentrovaHistory.txt", history);
    }
    bool visible(const char* name, int index = -1) {
        return mainForm().find(name, index)->visible();
    }
};

TEST_F(StartupTest, FirstRunGreetsOnceAfterShowingTheWindowThenTheNextStartReadsTheHistory) {
    writeSettings(" 888", " 0 ", "C:\\", "C:\\");
    bool mainShownAtWelcome = false;
    platform.onMessage = [&](const FakePlatform::Message&) {
        mainShownAtWelcome = mainForm().visible();
    };
    ASSERT_TRUE(start());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text.rfind(core::welcomeMessage() + "\r\r", 0), 0u)
        << "the greeting comes whole first";
    EXPECT_EQ(platform.messages[0].icon, tk::MsgIcon::Information);
    EXPECT_EQ(platform.messages[0].beepsBefore, 1);
    EXPECT_TRUE(mainShownAtWelcome);
    EXPECT_EQ(readSupport(kMarker), "Zentrova first loaded 12-15-2001 14:30:05\r\n");
    EXPECT_EQ(readSupport("ZentrovaHistory.txt"), "C:\\\r\n");
    EXPECT_EQ(m().HistoryCount, 0);

    platform.messages.clear();
    ASSERT_TRUE(start());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(m().HistoryCount, 1);
    EXPECT_EQ(m().History[1], "C:\\");
}

// After the greeting, the same box says where the working folder and the sample
// recordings are, and whether the samples come from the simulated unit or a real port.
TEST_F(StartupTest, TheFirstStartSaysWhereThingsAreAndWhatTheSourceIs) {
    const struct {
        const char* port;
        bool simulated;
        bool samplesThere;
        const char* source;
    } cases[] = {
        {"the simulated unit", true, true, "The samples come from the SIMULATED UNIT"},
        {"a port with a unit", false, true, "The samples come from the unit on recording port."},
        {"the simulated unit, no samples folder", true, false,
         "The samples come from the SIMULATED UNIT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        removeSupport(kMarker);
        std::filesystem::remove_all(work() / "samples");
        if (c.samplesThere) {
            std::filesystem::create_directory(work() / "samples");
        }
        const bool simulated = c.simulated;
        realPort = [this, simulated](state::Int16) {
            auto port = std::make_unique<RecordingPort>(&portWrites);
            port->isSimulated = simulated;
            return port;
        };
        platform.messages.clear();
        ASSERT_TRUE(start());
        ASSERT_FALSE(platform.messages.empty());
        const std::string text = platform.messages[0].text;
        const std::string note = text.substr(std::min(text.size(), core::welcomeMessage().size()));
        EXPECT_NE(note.find("Working folder: " + work().string() + " (" + workFolder()),
                  std::string::npos)
            << note;
        const std::string samples = "Sample recordings: " + (work() / "samples").string() + ".";
        EXPECT_EQ(note.find(samples) != std::string::npos, c.samplesThere) << note;
        EXPECT_NE(note.find(c.source), std::string::npos) << note;
        EXPECT_EQ(note.find('\n'), std::string::npos);
    }
}

TEST_F(StartupTest, WelcomeMessageHasItsPiecesInOrder) {
    const std::string text = core::welcomeMessage();
    EXPECT_EQ(text.rfind("WELCOME!\r\rTolvar Zentrova Analyser (TZA) has now been loaded", 0), 0u);
    EXPECT_NE(text.find("may be set to 640 x 480 pixels. For optimum viewing, set it to 800 x 600 "
                        "pixels through the PC's My Computer/Control Panel/Display/Settings "
                        "option.\r\rNote that even"),
              std::string::npos);
    EXPECT_NE(text.find("not missing essential information.\r\r"), std::string::npos);
    const std::string last = " This message will not be shown again.";
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST_F(StartupTest, HistoryKeepsEntriesThatDifferFromTheOneJustBefore) {
    const struct {
        const char* file;
        int count;
    } cases[] = {
        {"C:\\DATA\r\nC:\\DATA\r\n\r\nC:\\DATA\r\nC:\\TEMP\r\n", 2},
        {"C:\\DATA\r\nC:\\TEMP\r\nC:\\DATA\r\n", 3},
    };
    for (const auto& c : cases) {
        writeSettings(" 888", " 0 ", "C:\\", "C:\\");
        markNotFirstRun(c.file);
        ASSERT_TRUE(start());
        EXPECT_EQ(m().HistoryCount, c.count) << c.file;
        EXPECT_EQ(m().History[1], "C:\\DATA");
        EXPECT_EQ(dirForm().get<tk::ComboBox>("Combo1").listCount(), c.count);
    }
}

TEST_F(StartupTest, RestoresPortUnitKindHomeDriveAndLastFolderFromTheSettings) {
    markNotFirstRun();
    writeSettings(" 632", " 2 ", "D:\\", "D:\\SAMPLES");
    ASSERT_TRUE(start());
    EXPECT_EQ(m().PortData, 632);
    EXPECT_EQ(m().PortStatus, 633);
    ASSERT_FALSE(portWrites.empty());
    EXPECT_EQ(portWrites.front(), std::make_pair(632, 0));
    EXPECT_EQ(m().SelectedUnit, 2);
    EXPECT_EQ(m().CurrentDrive, "D:\\");
    EXPECT_EQ(state::upperCase(dirForm().get<tk::DirList>("Dir1").path()), "D:\\SAMPLES");
    EXPECT_EQ(mainForm().get<tk::DriveList>("Drive1").drive().substr(0, 2), "d:");
    EXPECT_EQ(dirForm().get<tk::DriveList>("Drive1").drive().substr(0, 2), "d:");
    // The second unit kind was restored, which rewrote the settings.
    const std::string settings = readSupport("ZentrovaSettings.txt");
    EXPECT_EQ(settings.substr(0, 11), " 632\r\n 2 \r\n");
    EXPECT_TRUE(visible("Option1", 3));
    EXPECT_TRUE(visible("Channel"));
    EXPECT_TRUE(visible("Label5"));
    EXPECT_FALSE(visible("Label8"));
}

TEST_F(StartupTest, ChoosingAnotherHomeDriveMovesTheDirectoryWindowAndSavesIt) {
    markNotFirstRun();
    ASSERT_TRUE(start());
    auto& home = mainForm().get<tk::DriveList>("Drive1");
    const auto drives = home.drives();
    ASSERT_EQ(drives.size(), 2u);
    app().gate().run([&] { home.userSelect(1); });
    EXPECT_EQ(m().CurrentDrive, "D:\\");
    EXPECT_EQ(m().CurrentPath, "D:\\");
    const auto& items = dirForm().get<tk::ComboBox>("Combo1").items();
    EXPECT_NE(std::find(items.begin(), items.end(), "D:\\"), items.end());
    EXPECT_EQ(dirForm().get<tk::DriveList>("Drive1").drive().substr(0, 2), "d:");
    // On the home drive the directory window returns to the history box's folder.
    EXPECT_EQ(dirForm().get<tk::DirList>("Dir1").path(), "C:\\home\\user\\zentrova");
    EXPECT_EQ(readSupport("ZentrovaSettings.txt"),
              " 888\r\n 0 \r\nD:\\\r\n" + workFolder() + "\r\n");
}

TEST_F(StartupTest, SaveDefaultsKeepsOnlyADriveRootAsTheHomeDrive) {
    markNotFirstRun();
    ASSERT_TRUE(start());
    EXPECT_EQ(m().CurrentPath, workFolder()); // the folder the directory window opened on
    state::SaveDefaults(app().context());
    EXPECT_EQ(m().CurrentPath, "C:\\");
    EXPECT_EQ(readSupport("ZentrovaSettings.txt"),
              " 888\r\n 0 \r\nC:\\\r\n" + workFolder() + "\r\n");
    EXPECT_EQ(m().FilePosition, 0);
}

TEST_F(StartupTest, UnitKindOneShowsItsRatesWithoutTalkingToTheUnitAndWritesTheSettings) {
    markNotFirstRun();
    writeSettings(" 888", " 1 ", "C:\\", workFolder());
    ASSERT_TRUE(start());
    for (int k : {0, 1, 2}) {
        EXPECT_TRUE(visible("Option1", k)) << k;
    }
    for (int k : {3, 4}) {
        EXPECT_FALSE(visible("Option1", k)) << k;
    }
    EXPECT_TRUE(mainForm().get<tk::OptionButton>("Option1", 1).value());
    EXPECT_TRUE(visible("Label8"));
    EXPECT_FALSE(visible("Label5"));
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(visible("Text1", k), k == 1) << k;
        EXPECT_EQ(visible("Text2", k), k == 1) << k;
    }
    EXPECT_EQ(m().RateIndex, 1);
    EXPECT_EQ(m().FoscBit, 0);
    EXPECT_EQ(m().ChannelCommand, 10);
    EXPECT_EQ(portWrites, (std::vector<std::pair<int, int>>{{888, 0}}));
    EXPECT_EQ(readSupport("ZentrovaSettings.txt").substr(0, 11), " 888\r\n 1 \r\n");
}

TEST_F(StartupTest, UnitKindsWithoutAChoiceLeaveTheSettingsAlone) {
    const struct {
        const char* line2;
        bool notSelectedShown;
    } cases[] = {{" 0 ", true}, {" 3 ", false}, {"none", true}};
    for (const auto& c : cases) {
        markNotFirstRun();
        writeSettings(" 888", c.line2, "C:\\", workFolder());
        const std::string before = readSupport("ZentrovaSettings.txt");
        ASSERT_TRUE(start());
        EXPECT_EQ(visible("Label5"), c.notSelectedShown) << c.line2;
        EXPECT_EQ(visible("Label8"), c.notSelectedShown) << c.line2;
        for (int k = 0; k < 5; ++k) {
            EXPECT_FALSE(visible("Option1", k));
            EXPECT_FALSE(visible("Text1", k));
        }
        EXPECT_EQ(readSupport("ZentrovaSettings.txt"), before);
    }
}

TEST_F(StartupTest, ASettingsLineWithoutANumberReadsZeroAndTheStartGoesOn) {
    markNotFirstRun();
    writeSettings("port?", " 0 ", "C:\\", workFolder());
    ASSERT_TRUE(start());
    EXPECT_EQ(m().PortData, 0);
    EXPECT_EQ(m().PortStatus, 1);
    EXPECT_EQ(portWrites.front(), std::make_pair(0, 0));
}

TEST_F(StartupTest, TheTitleSaysWhenTheSimulatedUnitAnswers) {
    markNotFirstRun();
    ASSERT_TRUE(start());
    EXPECT_EQ(mainForm().caption(), core::kMainCaption);
    realPort = [](state::Int16 base) { return link::openPort(link::PortChoice::Simulated, base); };
    ASSERT_TRUE(start());
    EXPECT_EQ(mainForm().caption(), std::string(core::kMainCaption) + " - simulated unit");
}

// A missing or damaged support file ends the start with the fatal message that names
// the step; nothing is shown, nothing is written.
class BadStartTest;

struct BadStart {
    const char* what;
    void (*damage)(BadStartTest&);
    const char* context;
    const char* reason = nullptr; // a piece of the machine's reason beneath the message
};

class BadStartTest : public StartupTest, public ::testing::WithParamInterface<BadStart> {
public:
    void write(const std::string& name, const std::string& bytes) { writeSupport(name, bytes); }
    void remove(const std::string& name) { removeSupport(name); }
    void settings(const char* l3, const char* l4) { writeSettings(" 888", " 0 ", l3, l4); }
    void failPort() { portFails = true; }
    void replaceBy(const std::string& name, void (*make)(const std::filesystem::path&)) {
        remove(name);
        make(work() / name);
    }
    void readOnlyFolder() {
        remove(kMarker);
        writeSteps.failing = WriteStep::Create;
        writeSteps.error = EROFS;
    }
};

void makeFifo(const std::filesystem::path& p) {
    ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
}
void makeFolder(const std::filesystem::path& p) {
    std::filesystem::create_directory(p);
}
void linkToDevice(const std::filesystem::path& p) {
    std::filesystem::create_symlink("/dev/null", p);
}

std::string lines(int n, const std::string& line) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += line + "\r\n";
    }
    return out;
}

TEST_P(BadStartTest, EndsWithTheFatalMessageNamingTheStep) {
    markNotFirstRun();
    GetParam().damage(*this);
    EXPECT_FALSE(start());
    ASSERT_EQ(platform.messages.size(), 1u);
    const std::string& text = platform.messages[0].text;
    const std::string expected =
        core::loadFailText(GetParam().context) + "\r\r" + core::kReportedReason;
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    EXPECT_GT(text.size(), expected.size()) << "the reason follows";
    if (GetParam().reason != nullptr) {
        EXPECT_NE(text.find(GetParam().reason, expected.size()), std::string::npos) << text;
    }
    EXPECT_EQ(platform.messages[0].icon, tk::MsgIcon::Critical);
    EXPECT_EQ(platform.messages[0].beepsBefore, 1);
    EXPECT_TRUE(platform.ended);
    EXPECT_EQ(platform.exitCode, 1);
    EXPECT_FALSE(mainForm().visible());
    EXPECT_FALSE(app().errorForm().visible()) << "the fatal message alone reports it";
    for (const auto& entry : std::filesystem::directory_iterator(work())) {
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos);
    }
}

const char* kSettingsContext =
    "File ZentrovaSettings.txt cannot be found, or its data is corrupted";
const char* kHistoryContext = "Cannot find ZentrovaHistory.txt file, or its data is corrupted";
const char* kTableContext = "Cannot find ZentrovaTable.txt file, or its data is corrupted";

INSTANTIATE_TEST_SUITE_P(
    SupportFiles, BadStartTest,
    ::testing::Values(
        BadStart{"NoSettings", [](BadStartTest& t) { t.remove("ZentrovaSettings.txt"); },
                 kSettingsContext},
        BadStart{
            "ThreeSettingsLines",
            [](BadStartTest& t) { t.write("ZentrovaSettings.txt", " 888\r\n 0 \r\nC:\\\r\n"); },
            kSettingsContext},
        BadStart{"NoPort", [](BadStartTest& t) { t.failPort(); }, "INPOUT32.DLL not found"},
        BadStart{"NoHistory", [](BadStartTest& t) { t.remove("ZentrovaHistory.txt"); },
                 kHistoryContext},
        BadStart{"HistoryOf101",
                 [](BadStartTest& t) {
                     std::string h;
                     for (int i = 0; i <= 100; ++i) {
                         h += "C:\\F" + std::to_string(i) + "\r\n";
                     }
                     t.write("ZentrovaHistory.txt", h);
                 },
                 kHistoryContext},
        BadStart{"NoTable", [](BadStartTest& t) { t.remove("ZentrovaTable.txt"); }, kTableContext},
        BadStart{"Table1023",
                 [](BadStartTest& t) { t.write("ZentrovaTable.txt", lines(1023, "1")); },
                 kTableContext},
        BadStart{"Table40000",
                 [](BadStartTest& t) {
                     t.write("ZentrovaTable.txt", lines(1, "40000") + lines(1023, "1"));
                 },
                 kTableContext},
        BadStart{"NoScales", [](BadStartTest& t) { t.remove("ZentrovaScales.TXT"); },
                 "ZentrovaScales.TXT"},
        BadStart{"NineScales",
                 [](BadStartTest& t) { t.write("ZentrovaScales.TXT", lines(9, ".x")); },
                 "ZentrovaScales.TXT"},
        // Files that are not files are refused at once, never waited on.
        BadStart{"SettingsIsANamedPipe",
                 [](BadStartTest& t) { t.replaceBy("ZentrovaSettings.txt", makeFifo); },
                 kSettingsContext, "ZentrovaSettings.txt: not a file"},
        BadStart{"HistoryIsAFolder",
                 [](BadStartTest& t) { t.replaceBy("ZentrovaHistory.txt", makeFolder); },
                 kHistoryContext, "ZentrovaHistory.txt: Is a directory"},
        BadStart{"TableIsADevice",
                 [](BadStartTest& t) { t.replaceBy("ZentrovaTable.txt", linkToDevice); },
                 kTableContext, "ZentrovaTable.txt: not a file"},
        BadStart{"ScalesIsANamedPipe",
                 [](BadStartTest& t) { t.replaceBy("ZentrovaScales.TXT", makeFifo); },
                 "ZentrovaScales.TXT", "not a file"},
        // A working folder that cannot be written, with the files but no marker: the
        // first start's history cannot be made.
        BadStart{"ReadOnlyFolderWithoutMarker", [](BadStartTest& t) { t.readOnlyFolder(); },
                 "Cannot write ZentrovaHistory.txt file in the working folder",
                 "ZentrovaHistory.txt"}),
    [](const ::testing::TestParamInfo<BadStart>& info) { return info.param.what; });

} // namespace
} // namespace zentrova::testing

namespace zentrova::testing {
namespace {

// The directory window's last folder, kept in the settings, has gone since the last
// start (a stick taken out, a folder tidied away).
struct GoneFolder {
    const char* label;
    const char* home;
    const char* last;
    const char* reason;
    const char* homeAfter;
};

class GoneFolderStartTest : public StartupTest, public ::testing::WithParamInterface<GoneFolder> {};

TEST_P(GoneFolderStartTest, IsSaidOnceAndTheStartGoesOnInTheWorkingFolder) {
    const GoneFolder& p = GetParam();
    markNotFirstRun();
    writeSettings(" 888", " 0 ", p.home, p.last);
    ASSERT_TRUE(start());
    ASSERT_EQ(platform.messages.size(), 1u);
    const std::string& text = platform.messages[0].text;
    const std::string opening =
        std::string("Problem with setting ZentrovaDir.Dir1.Path\r\r") + p.last;
    EXPECT_EQ(text.substr(0, opening.size()), opening) << text;
    EXPECT_NE(text.find(p.reason), std::string::npos) << text;
    EXPECT_NE(text.find(workFolder()), std::string::npos) << text;
    EXPECT_EQ(platform.messages[0].icon, tk::MsgIcon::Exclamation);
    EXPECT_FALSE(platform.ended);
    EXPECT_EQ(dirForm().get<tk::DirList>("Dir1").path(), "C:\\home\\user\\zentrova");
    EXPECT_EQ(readSupport("ZentrovaSettings.txt"),
              std::string(" 888\r\n 0 \r\n") + p.homeAfter + "\r\n" + workFolder() + "\r\n");

    platform.messages.clear();
    ASSERT_TRUE(start()) << "the next start";
    EXPECT_TRUE(platform.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Folders, GoneFolderStartTest,
    ::testing::Values(
        GoneFolder{"OnTheHomeDrive", "C:\\", "C:\\NOWHERE", "Path not found", "C:\\"},
        // The directory window's drive change goes to it while the start runs.
        GoneFolder{"OnAnotherHomeDrive", "D:\\", "D:\\NOWHERE", "Path not found", "D:\\"},
        GoneFolder{"OnADriveThatHasGone", "C:\\", "Q:\\STICK", "Device unavailable", "C:\\"}),
    [](const auto& info) { return std::string(info.param.label); });

// The home drive of the settings has gone too: a stick that was the home drive taken
// out (its host folder gone), or its letter no longer given to any volume.
struct GoneHome {
    const char* label;
    const char* home;
    const char* last;
    const char* reason;
};

class GoneHomeStartTest : public StartupTest, public ::testing::WithParamInterface<GoneHome> {};

TEST_P(GoneHomeStartTest, IsSaidOnceWithTheFolderAndTheStartGoesOnOnTheWorkingFoldersDrive) {
    const GoneHome& p = GetParam();
    markNotFirstRun();
    writeSettings(" 888", " 0 ", p.home, p.last);
    std::filesystem::remove_all(dRoot());
    ASSERT_TRUE(start());
    ASSERT_EQ(platform.messages.size(), 1u) << "one message for both";
    const std::string& text = platform.messages[0].text;
    const std::string opening = std::string("Problem with setting the home drive\r\r") + p.home;
    EXPECT_EQ(text.substr(0, opening.size()), opening) << text;
    EXPECT_NE(text.find(p.reason), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("ZentrovaDir.Dir1.Path\r\r") + p.last), std::string::npos)
        << text;
    EXPECT_EQ(m().CurrentDrive, "C:\\");
    EXPECT_EQ(mainForm().get<tk::DriveList>("Drive1").drive().substr(0, 2), "c:");
    EXPECT_EQ(dirForm().get<tk::DirList>("Dir1").path(), "C:\\home\\user\\zentrova");
    EXPECT_EQ(readSupport("ZentrovaSettings.txt"),
              " 888\r\n 0 \r\nC:\\\r\n" + workFolder() + "\r\n");

    platform.messages.clear();
    ASSERT_TRUE(start()) << "the next start";
    EXPECT_TRUE(platform.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Drives, GoneHomeStartTest,
    ::testing::Values(GoneHome{"TakenOut", "D:\\", "D:\\RECORDINGS", "Disk not ready"},
                      GoneHome{"LetterNoLongerGiven", "Q:\\", "Q:\\", "Device unavailable"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(StartupTest, AGoneFolderInSettingsThatCannotBeWrittenIsSaidAndTheStartGoesOn) {
    markNotFirstRun();
    writeSettings(" 888", " 0 ", "C:\\", "C:\\NOWHERE");
    const std::string before = readSupport("ZentrovaSettings.txt");
    writeSteps.failing = WriteStep::Create;
    writeSteps.error = EROFS;
    ASSERT_TRUE(start());
    writeSteps.failing = WriteStep::None;
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].text.find("The settings could not be kept"), std::string::npos)
        << platform.messages[0].text;
    EXPECT_EQ(readSupport("ZentrovaSettings.txt"), before);
    EXPECT_EQ(dirForm().get<tk::DirList>("Dir1").path(), "C:\\home\\user\\zentrova");
}

TEST_F(StartupTest, AHomeDriveChangeThatFailsPutsTheListBackWithoutChangingAgain) {
    markNotFirstRun("C:\\SAMPLES\r\n");
    std::filesystem::create_directories(cRoot() / "SAMPLES");
    writeSettings(" 888", " 0 ", "C:\\", "C:\\SAMPLES");
    ASSERT_TRUE(start());
    auto& dirList = dirForm().get<tk::DirList>("Dir1");
    const auto historyItems = dirForm().get<tk::ComboBox>("Combo1").items();
    const std::string settings = readSupport("ZentrovaSettings.txt");
    ASSERT_EQ(dirList.path(), "C:\\SAMPLES");
    // D: is taken away while the program runs.
    std::filesystem::remove_all(dRoot());
    app().gate().run([&] { mainForm().get<tk::DriveList>("Drive1").userSelect(1); });
    EXPECT_TRUE(app().errorForm().visible());
    EXPECT_EQ(mainForm().get<tk::DriveList>("Drive1").drive().substr(0, 2), "c:");
    EXPECT_EQ(m().CurrentDrive, "C:\\");
    EXPECT_EQ(dirList.path(), "C:\\SAMPLES") << "the directory window stays where it was";
    EXPECT_EQ(dirForm().get<tk::ComboBox>("Combo1").items(), historyItems) << "no extra root";
    EXPECT_EQ(readSupport("ZentrovaSettings.txt"), settings);
}

} // namespace
} // namespace zentrova::testing
