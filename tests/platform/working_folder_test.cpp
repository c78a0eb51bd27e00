#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/drive_map.h"
#include "platform/host_file_system.h"
#include "platform/new_file.h"
#include "platform/working_folder.h"
#include "tests/support/temp_dir.h"
#include "toolkit/failure.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;
namespace fc = toolkit::failure_codes;
using Names = std::vector<std::string>;

Names entriesOf(const fs::path& folder) {
    Names names;
    for (const auto& e : fs::directory_iterator(folder)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WorkingFolderTest, LiesInTheUsersDataFolder) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* folder;
    };
    const std::vector<Case> cases{
        {"/srv/alice/data", "/home/alice", "/srv/alice/data/zentrova"},
        {nullptr, "/home/alice", "/home/alice/.local/share/zentrova"},
        {"", "/root", "/root/.local/share/zentrova"},
        {"relative/data", "/root", "/root/.local/share/zentrova"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(workingFolderFor(c.xdgDataHome, c.home), c.folder) << c.folder;
    }
    EXPECT_THROW(workingFolderFor(nullptr, nullptr), toolkit::Failure);
    EXPECT_THROW(workingFolderFor("", "home"), toolkit::Failure);
}

TEST(WorkingFolderTest, SettingsGetTheWorkingFolderAsTheirFourthLine) {
    const std::string folder = "C:\\root\\.local\\share\\zentrova";
    struct Case {
        std::string shipped;
        std::string seeded;
    };
    const std::vector<Case> cases{
        {" 888\r\n 0 \r\nC:\\\r\nC:\\\r\n", " 888\r\n 0 \r\nC:\\\r\n" + folder + "\r\n"},
        {" 888\n 0 \nC:\\\nC:\\", " 888\r\n 0 \r\nC:\\\r\n" + folder + "\r\n"},
        {" 632\r\n 2 \r\nD:\\\r\nD:\\X\r\nextra\r\n",
         " 632\r\n 2 \r\nD:\\\r\n" + folder + "\r\nextra\r\n"},
        {" 888\r\n", " 888\r\n\r\n\r\n" + folder + "\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settingsForFolder(c.shipped, folder), c.seeded);
    }
}

class SeedTest : public ::testing::Test {
protected:
    SeedTest() {
        shipped_.write("ZentrovaSettings.txt", " 888\r\n 0 \r\nC:\\\r\nC:\\\r\n");
        shipped_.write("ZentrovaTable.txt", "0\r\n512\r\n");
        shipped_.write("ZentrovaScales.TXT", ".0 5 10\r\n");
        shipped_.write("ZentrovaNotesDIR.TXT", "notes\r\n");
        shipped_.write(".gitkeep", "");
        fs::create_directory(shipped_ / "extras");
    }
    fs::path target() const { return home_ / ".local" / "share" / "zentrova"; }

    testing::TempDir shipped_;
    testing::TempDir home_;
};

TEST_F(SeedTest, AFirstStartGetsEveryShippedFileWithItsOwnFolderInTheSettings) {
    const HostFileSystem host(DriveMap({{'C', home_.path()}}));
    const std::string programFolder = host.programPath(target());
    EXPECT_EQ(programFolder, "C:\\.local\\share\\zentrova");

    const Names placed = seedWorkingFolder(shipped_.path(), target(), programFolder);

    const Names all{"ZentrovaNotesDIR.TXT", "ZentrovaScales.TXT", "ZentrovaSettings.txt",
                    "ZentrovaTable.txt"};
    EXPECT_EQ(placed, all);
    EXPECT_EQ(entriesOf(target()), all);
    EXPECT_EQ(home_.read(".local/share/zentrova/ZentrovaSettings.txt"),
              " 888\r\n 0 \r\nC:\\\r\nC:\\.local\\share\\zentrova\r\n");
    EXPECT_EQ(home_.read(".local/share/zentrova/ZentrovaTable.txt"), "0\r\n512\r\n");
    EXPECT_EQ(host.hostFolder("C:\\.LOCAL\\SHARE\\ZENTROVA"), target());
}

TEST_F(SeedTest, NeverReplacesTheUsersFilesAndAddsOnlyWhatIsMissing) {
    fs::create_directories(target());
    home_.write(".local/share/zentrova/ZentrovaSettings.txt", " 956\r\n 2 \r\nD:\\\r\nD:\\S\r\n");
    home_.write(".local/share/zentrova/ZentrovaScales.TXT", ".mine\r\n");

    EXPECT_EQ(seedWorkingFolder(shipped_.path(), target(), "C:\\W"),
              (Names{"ZentrovaNotesDIR.TXT", "ZentrovaTable.txt"}));
    EXPECT_EQ(home_.read(".local/share/zentrova/ZentrovaSettings.txt"),
              " 956\r\n 2 \r\nD:\\\r\nD:\\S\r\n");
    EXPECT_EQ(home_.read(".local/share/zentrova/ZentrovaScales.TXT"), ".mine\r\n");

    EXPECT_EQ(seedWorkingFolder(shipped_.path(), target(), "C:\\W"), Names{});
    EXPECT_EQ(entriesOf(target()).size(), 4u);
}

TEST_F(SeedTest, TheSampleRecordingsGoIntoTheirOwnFolderOnce) {
    fs::create_directory(shipped_ / "samples");
    shipped_.write("samples/12162026101500.TZA", "ZENTROVA101000AAAAAA\r\n");
    shipped_.write("samples/DEMO.QDK", "qdk\r\n");
    const Names placed = seedWorkingFolder(shipped_.path(), target(), "C:\\W");
    EXPECT_EQ(std::count(placed.begin(), placed.end(), "samples/12162026101500.TZA"), 1);
    EXPECT_EQ(std::count(placed.begin(), placed.end(), "samples/DEMO.QDK"), 1);
    EXPECT_EQ(home_.read(".local/share/zentrova/samples/DEMO.QDK"), "qdk\r\n");

    // A user who removed one keeps it removed; one who removed the folder too.
    fs::remove(target() / "samples" / "DEMO.QDK");
    EXPECT_TRUE(seedWorkingFolder(shipped_.path(), target(), "C:\\W").empty());
    EXPECT_FALSE(fs::exists(target() / "samples" / "DEMO.QDK"));
    fs::remove_all(target() / "samples");
    home_.write(".local/share/zentrova/samples", "a file in the way");
    EXPECT_TRUE(seedWorkingFolder(shipped_.path(), target(), "C:\\W").empty());
}

TEST_F(SeedTest, AMissingShippedFolderFailsAndMakesNothing) {
    try {
        seedWorkingFolder(shipped_ / "gone", target(), "C:\\W");
        FAIL() << "no failure";
    } catch (const toolkit::Failure& f) {
        EXPECT_EQ(f.code(), fc::PathNotFound);
    }
    EXPECT_FALSE(fs::exists(target()));
}

TEST(NewFileTest, WritesOnlyWhereNothingIs) {
    testing::TempDir dir;
    EXPECT_TRUE(writeNewFile(dir / "a.txt", "first"));
    EXPECT_FALSE(writeNewFile(dir / "a.txt", "second"));
    EXPECT_EQ(dir.read("a.txt"), "first");

    fs::create_symlink(dir / "nowhere", dir / "link.txt");
    EXPECT_FALSE(writeNewFile(dir / "link.txt", "through the link"));
    EXPECT_FALSE(fs::exists(dir / "nowhere"));

    EXPECT_THROW(writeNewFile(dir / "missing" / "b.txt", "x"), toolkit::Failure);
    EXPECT_EQ(entriesOf(dir.path()), (Names{"a.txt", "link.txt"}));
}

} // namespace
} // namespace zentrova::platform
