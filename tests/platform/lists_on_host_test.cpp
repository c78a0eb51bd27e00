/*
 * Runs the toolkit's folder, file and drive lists over a HostFileSystem on temporary folders, so
 * that path lookup, sorting and pattern matching are tested together with the controls. Each test
 * sets a path, pattern or drive, reads back what the control shows, and then checks that a refused
 * value throws and leaves the control as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host_file_system.h"
#include "tests/platform/failure_code.h"
#include "tests/support/temp_dir.h"
#include "toolkit/controls.h"
#include "toolkit/failure.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;
namespace fc = toolkit::failure_codes;
using Names = std::vector<std::string>;
using testing::failureCode;

// The drive, folder and file lists of the directory window on real folders.
class ListsOnHostTest : public ::testing::Test {
protected:
    ListsOnHostTest() {
        fs::create_directories(c_ / "DATA" / "2001" / "Run 2");
        fs::create_directories(c_ / "DATA" / "2001" / ".trash");
        for (const char* file : {"1215a.TZA", "1216.TZA", "X.W01", ".h.TZA"}) {
            c_.write(std::string("DATA/2001/") + file, "x");
        }
        c_.write("DATA/2001/Run 2/1215z.tza", "x");
    }

    testing::TempDir c_;
    testing::TempDir d_;
    // Takes its roots from c_ and d_, so it must stay declared after them. The folders inside are
    // made later, in the constructor's body, and are found because the lists read the disk when
    // asked.
    HostFileSystem fs_{DriveMap({{'C', c_.path()}, {'D', d_.path()}})};
};

TEST_F(ListsOnHostTest, TheFolderListShowsTheChainAndTheVisibleSubfolders) {
    toolkit::DirList dir("Dir1", fs_);
    int changes = 0;
    dir.onChange([&] { ++changes; });
    dir.setPath("c:\\data\\2001");
    EXPECT_EQ(dir.path(), "C:\\DATA\\2001");
    // The drive's root and each folder down to the current one come first, then the subfolders of
    // the current one, without the hidden .trash.
    EXPECT_EQ(dir.entries(),
              (Names{"C:\\", "C:\\DATA", "C:\\DATA\\2001", "C:\\DATA\\2001\\Run 2"}));
    dir.setPath("C:\\DATA\\2001\\");
    // The closing backslash gives the same canonical path, so the second call is no change and the
    // count stays at 1.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(failureCode([&] { dir.setPath("C:\\DATA\\2002"); }), fc::PathNotFound);
    EXPECT_EQ(dir.path(), "C:\\DATA\\2001");
}

TEST_F(ListsOnHostTest, TheFileListFollowsItsPatternAndItsFolderPart) {
    toolkit::FileList files("File1", fs_);
    files.setPath("C:\\DATA\\2001");
    files.setPattern("*.TZA");
    EXPECT_EQ(files.files(), (Names{"1215a.TZA", "1216.TZA"}));
    files.setPattern("1215*.TZA");
    EXPECT_EQ(files.files(), (Names{"1215a.TZA"}));

    // The part before the last backslash is a folder, looked up from the current path without
    // regard to case. It becomes the new path, and only 1215*.TZA goes on as the pattern.
    files.setPattern("RUN 2\\1215*.TZA");
    EXPECT_EQ(files.path(), "C:\\DATA\\2001\\Run 2");
    EXPECT_EQ(files.files(), (Names{"1215z.tza"}));

    EXPECT_EQ(failureCode([&] { files.setPattern("NOPE\\1215*.TZA"); }), fc::PathNotFound);
    EXPECT_EQ(files.path(), "C:\\DATA\\2001\\Run 2");
    EXPECT_EQ(files.files(), (Names{"1215z.tza"}));
}

TEST_F(ListsOnHostTest, TheDriveListSelectsByLetterAndRefusesAnUnknownOne) {
    toolkit::DriveList drives("Drive1", fs_);
    // Only the letter selects, so the text need not be the designation that drive() returns.
    drives.setDrive("d:\\");
    EXPECT_EQ(drives.drive(), "d: [" + d_.path().filename().string() + "]");
    EXPECT_EQ(failureCode([&] { drives.setDrive("Q:\\"); }), fc::DeviceUnavailable);
    EXPECT_EQ(drives.drive(), "d: [" + d_.path().filename().string() + "]");
}

} // namespace
} // namespace zentrova::platform
