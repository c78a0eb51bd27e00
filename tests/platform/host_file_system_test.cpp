/*
 * Checks the translation between program paths such as C:\DATA and real host folders, in both
 * directions, and the lists of folders and files made from them. Each test gets fresh temporary
 * folders, filled by the fixture with names that differ only in case, hidden names, a link and a
 * name holding a backslash. It then asks a HostFileSystem built over them and compares spelling,
 * order or failure code. The host must tell upper from lower case, or the paired names would fall
 * together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host_file_system.h"
#include "tests/platform/failure_code.h"
#include "tests/support/temp_dir.h"
#include "toolkit/failure.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;
namespace fc = toolkit::failure_codes;
using Names = std::vector<std::string>;
using testing::failureCode;

// Drive C: is one temporary folder, drive D: another; E: names a folder that is gone.
class HostFileSystemTest : public ::testing::Test {
protected:
    HostFileSystemTest() {
        // DATA and data are two folders, and only DATA holds 2001. DIR.TZA is a folder with the
        // name of a sample file, so a file list that went by the name alone would show it.
        for (const char* folder : {"DATA/2001", "data", "Samples/Mixed Case", "Samples/.cache",
                                   "Samples/beta", "Samples/Alpha", "Samples/_under",
                                   "Samples/Gamma", "Samples/back\\slash", "Samples/DIR.TZA"}) {
            fs::create_directories(c_ / folder);
        }
        fs::create_directory_symlink(c_ / "DATA", c_ / "Samples" / "linked");
        fs::create_directories(d_ / "Volume");
        for (const char* file : {"1215b.TZA", "1215A.tza", "0001.TZA", "X.W01", "X.W", "X",
                                 "scope.w1", ".hidden.TZA", "run.QDK", "notes.text"}) {
            c_.write(std::string("Samples/") + file, "x");
        }
        // B.TZA and b.tza differ only in case, while a.tza has no such twin. The lookups below
        // need both situations.
        c_.write("DATA/2001/a.tza", "lower");
        c_.write("DATA/2001/b.tza", "lower");
        c_.write("DATA/2001/B.TZA", "upper");
    }

    HostFileSystem fileSystem() const {
        return HostFileSystem(DriveMap({{'C', c_.path()}, {'D', d_.path()}, {'E', gone_}}));
    }

    testing::TempDir c_;
    testing::TempDir d_;
    // Built from d_, so it must stay declared after it. The folder is never created, which makes
    // E: a drive that is mapped but has nothing behind it.
    fs::path gone_ = d_.path() / "unplugged";
};

TEST_F(HostFileSystemTest, ListsItsDrivesByDesignation) {
    const Names drives = fileSystem().drives();
    ASSERT_EQ(drives.size(), 3u);
    EXPECT_EQ(drives[0], "c: [" + c_.path().filename().string() + "]");
    // A drive is listed by its root's last name even when that folder is missing.
    EXPECT_EQ(drives[2], "e: [unplugged]");
}

TEST_F(HostFileSystemTest, ResolvesFoldersToTheirStoredSpellingPreferringTheExactOne) {
    const HostFileSystem hfs = fileSystem();
    struct Case {
        const char* path;
        const char* canonical;
    };
    // With both DATA and data stored, c:\data takes the exact one, while C:\Data fits neither and
    // takes DATA, since 'D' (0x44) sorts before 'd' (0x64). A link stays in the result under its
    // own name and is not replaced by its target, and D:volume is read from the root of the drive.
    const std::vector<Case> cases{
        {"C:\\DATA\\2001", "C:\\DATA\\2001"},
        {"c:\\data", "C:\\data"},
        {"C:\\Data", "C:\\DATA"}, // no exact spelling: the first in byte order
        {"C:\\SAMPLES\\MIXED CASE", "C:\\Samples\\Mixed Case"},
        {"c:/samples/mixed case/", "C:\\Samples\\Mixed Case"},
        {"C:\\SAMPLES\\..\\DATA\\.\\2001\\", "C:\\DATA\\2001"},
        {"C:\\SAMPLES\\LINKED\\2001", "C:\\Samples\\linked\\2001"},
        {"C:\\SAMPLES\\.CACHE", "C:\\Samples\\.cache"},
        {"C:", "C:\\"},
        {"d:", "D:\\"},
        {"D:volume", "D:\\Volume"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hfs.resolveFolder(c.path), c.canonical) << c.path;
    }
}

TEST_F(HostFileSystemTest, FailsWithTheDeviceOrPathCode) {
    const HostFileSystem hfs = fileSystem();
    struct Case {
        const char* path;
        int code;
    };
    // A letter outside the map is an unavailable device; a mapped letter whose root is gone is a
    // disk that is not ready. A file in the place of a folder, or a path without a drive, counts
    // as a path not found. The three calls below must agree on the code.
    const std::vector<Case> cases{
        {"Q:\\", fc::DeviceUnavailable},      {"Q:\\DATA", fc::DeviceUnavailable},
        {"E:\\", fc::DiskNotReady},           {"C:\\NOPE", fc::PathNotFound},
        {"C:\\NOPE\\2001", fc::PathNotFound}, {"C:\\DATA\\2001\\a.tza", fc::PathNotFound},
        {"DATA", fc::PathNotFound},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureCode([&] { hfs.resolveFolder(c.path); }), c.code) << c.path;
        EXPECT_EQ(failureCode([&] { hfs.files(c.path, "*.*"); }), c.code) << c.path;
        EXPECT_EQ(failureCode([&] { hfs.subfolders(c.path); }), c.code) << c.path;
    }
}

TEST_F(HostFileSystemTest, ListsVisibleSubfoldersAlphabeticallyWithoutRegardToCase) {
    // "_" (0x5F) lies between the capitals and the small letters, so its place ahead of Alpha
    // shows that names are compared in small letters. Left out are .cache, which is hidden, and
    // back\slash, whose name would read as two path parts.
    EXPECT_EQ(fileSystem().subfolders("C:\\SAMPLES"),
              (Names{"_under", "Alpha", "beta", "DIR.TZA", "Gamma", "linked", "Mixed Case"}));
    // A folder that holds only files gives an empty list, not a failure.
    EXPECT_EQ(fileSystem().subfolders("C:\\DATA\\2001"), Names{});
}

TEST_F(HostFileSystemTest, ListsTheVisibleFilesThatMatchThePattern) {
    const HostFileSystem hfs = fileSystem();
    // The hidden file and the subfolders are missing here. A name that is the beginning of another
    // comes first: X, X.W, X.W01.
    const Names all{"0001.TZA", "1215A.tza", "1215b.TZA", "notes.text", "run.QDK",
                    "scope.w1", "X",         "X.W",       "X.W01"};
    struct Case {
        const char* pattern;
        Names listed;
    };
    // An empty pattern lists everything, although matchesDosPattern itself lets an empty pattern
    // match only an empty name.
    const std::vector<Case> cases{
        {"*.TZA", {"0001.TZA", "1215A.tza", "1215b.TZA"}},
        {"1215*.TZA", {"1215A.tza", "1215b.TZA"}},
        {"*.W??", {"scope.w1", "X.W", "X.W01"}},
        {"*.QDK", {"run.QDK"}},
        {"*.???", all},
        {"", all},
        {"nothing*.TZA", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hfs.files("c:\\samples", c.pattern), c.listed) << c.pattern;
    }
    // B.TZA and b.tza are equal without regard to case, so byte order decides between them and the
    // list stays the same from run to run.
    EXPECT_EQ(hfs.files("C:\\DATA\\2001", "*.TZA"), (Names{"a.tza", "B.TZA", "b.tza"}));
}

TEST_F(HostFileSystemTest, FindsAFileToReadPreferringTheExactSpelling) {
    const HostFileSystem hfs = fileSystem();
    // A.TZA has only a.tza to fall back on, while B.TZA and b.tza each find their own file. The
    // hidden file can be opened by name although the lists leave it out.
    EXPECT_EQ(hfs.hostFileToRead("C:\\DATA\\2001\\A.TZA"), c_ / "DATA/2001/a.tza");
    EXPECT_EQ(hfs.hostFileToRead("c:\\data\\..\\DATA\\2001\\B.TZA"), c_ / "DATA/2001/B.TZA");
    EXPECT_EQ(hfs.hostFileToRead("C:\\DATA\\2001\\b.tza"), c_ / "DATA/2001/b.tza");
    EXPECT_EQ(hfs.hostFileToRead("C:\\SAMPLES\\.HIDDEN.TZA"), c_ / "Samples/.hidden.TZA");

    struct Case {
        const char* path;
        int code;
    };
    // X is a file, and X\Y\.. and X\. would both shorten to it. They are refused all the same,
    // because the text does not end in a name. A missing folder gives PathNotFound, a missing file
    // in an existing folder FileNotFound.
    const std::vector<Case> cases{
        {"C:\\DATA\\2001\\C.TZA", fc::FileNotFound}, {"C:\\DATA\\2001", fc::FileNotFound},
        {"C:\\DATA\\2001\\", fc::FileNotFound},      {"C:", fc::FileNotFound},
        {"C:\\SAMPLES\\X\\Y\\..", fc::FileNotFound}, {"C:\\SAMPLES\\X\\.", fc::FileNotFound},
        {"C:\\NOPE\\A.TZA", fc::PathNotFound},       {"Q:\\A.TZA", fc::DeviceUnavailable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureCode([&] { hfs.hostFileToRead(c.path); }), c.code) << c.path;
    }
}

TEST_F(HostFileSystemTest, FindsWhereToWriteAFileKeepingANewNameAndReusingAnOldOne) {
    const HostFileSystem hfs = fileSystem();
    // The folder part must exist and takes its stored spelling, while a new file name is kept as
    // typed. A name that exists in another case is reused, so that RUN.QDK does not become a
    // second file beside run.QDK. DIR.TZA shows that a folder of that name is not refused at this
    // point.
    EXPECT_EQ(hfs.hostFileToWrite("C:\\SAMPLES\\MIXED CASE\\New.TZA"),
              c_ / "Samples/Mixed Case/New.TZA");
    EXPECT_EQ(hfs.hostFileToWrite("C:\\SAMPLES\\RUN.QDK"), c_ / "Samples/run.QDK");
    EXPECT_EQ(hfs.hostFileToWrite("C:\\SAMPLES\\DIR.TZA"), c_ / "Samples/DIR.TZA");

    struct Case {
        const char* path;
        int code;
    };
    // A path that ends in no name gives BadFileName here, where hostFileToRead gives FileNotFound.
    const std::vector<Case> cases{
        {"C:\\NOPE\\x.TZA", fc::PathNotFound},
        {"C:\\SAMPLES\\", fc::BadFileName},
        {"C:", fc::BadFileName},
        {"C:\\SAMPLES\\..", fc::BadFileName},
        {"Q:\\x.TZA", fc::DeviceUnavailable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureCode([&] { hfs.hostFileToWrite(c.path); }), c.code) << c.path;
    }
}

TEST_F(HostFileSystemTest, GivesTheProgramPathOfAHostPathOnItsDeepestDrive) {
    // The root of D: lies inside C:, so a path below Samples is on both drives and the deeper root
    // must win.
    const HostFileSystem nested(DriveMap({{'C', c_.path()}, {'D', c_ / "Samples"}}));
    EXPECT_EQ(nested.programPath(c_.path()), "C:\\");
    EXPECT_EQ(nested.programPath(c_ / "DATA" / "2001" / "a.tza"), "C:\\DATA\\2001\\a.tza");
    // The ".." and the empty last part, which stands for a closing slash, are removed before the
    // path is written out.
    EXPECT_EQ(nested.programPath(c_ / "DATA" / ".." / "data" / ""), "C:\\data");
    EXPECT_EQ(nested.programPath(c_ / "Samples" / "Mixed Case"), "D:\\Mixed Case");
    EXPECT_EQ(failureCode([&] { nested.programPath(d_.path()); }), fc::PathNotFound);
    EXPECT_EQ(failureCode([&] { nested.programPath(""); }), fc::PathNotFound);
    // Written into a program path, this one name would read back as the folder "back" with "slash"
    // in it.
    EXPECT_EQ(failureCode([&] { nested.programPath(c_ / "Samples" / "back\\slash"); }),
              fc::BadFileName);

    const HostFileSystem host(DriveMap({{'C', "/"}}));
    EXPECT_EQ(host.programPath("/root/.local/share/zentrova"), "C:\\root\\.local\\share\\zentrova");
    EXPECT_EQ(host.programPath("/"), "C:\\");
}

TEST_F(HostFileSystemTest, ProgramPathsOfHostFoldersResolveBackToThem) {
    const HostFileSystem hfs = fileSystem();
    for (const fs::path& host : {c_.path(), c_ / "DATA" / "2001", c_ / "Samples" / "Mixed Case",
                                 c_ / "Samples" / "linked"}) {
        // Going out and back must return the same folder. The link keeps its own path here too,
        // and an exact spelling must win over its twin in another case.
        EXPECT_EQ(hfs.hostFolder(hfs.programPath(host)), host);
        EXPECT_EQ(hfs.resolveFolder(hfs.programPath(host)), hfs.programPath(host)) << host;
    }
}

} // namespace
} // namespace zentrova::platform
