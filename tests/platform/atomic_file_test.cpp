#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "platform/atomic_file.h"
#include "tests/platform/faulty_write_steps.h"
#include "tests/support/temp_dir.h"
#include "toolkit/failure.h"

namespace zentrova::platform {
namespace {

long entriesIn(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder),
                         std::filesystem::directory_iterator());
}

TEST(AtomicFileTest, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    testing::TempDir dir;
    dir.write("ZentrovaSettings.txt", "old contents that are longer\r\n");
    writeFileAtomically(dir / "ZentrovaSettings.txt", std::string(" 888\r\n\0\r\n", 9));
    EXPECT_EQ(dir.read("ZentrovaSettings.txt"), std::string(" 888\r\n\0\r\n", 9));
    EXPECT_EQ(entriesIn(dir.path()), 1); // no temporary file left
}

TEST(AtomicFileTest, AFolderThatIsMissingIsAPathFailureAndWritesNothing) {
    testing::TempDir dir;
    try {
        writeFileAtomically(dir / "missing" / "x.TZA", "abc");
        FAIL() << "no failure";
    } catch (const toolkit::Failure& f) {
        EXPECT_EQ(f.code(), toolkit::failure_codes::PathNotFound);
    }
    EXPECT_EQ(entriesIn(dir.path()), 0);
}

TEST(AtomicFileTest, AFailedRenameKeepsWhatWasThereAndCleansUp) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir / "busy.TZA");
    dir.write("busy.TZA/inside", "kept");
    EXPECT_THROW(writeFileAtomically(dir / "busy.TZA", "new"), toolkit::Failure);
    EXPECT_EQ(dir.read("busy.TZA/inside"), "kept");
    EXPECT_EQ(entriesIn(dir.path()), 1); // no temporary file left
}

// The host's calls, each written down as it is made.
class RecordingWriteSteps : public WriteSteps {
public:
    std::vector<std::string> calls;

    int create(const char* path) override {
        calls.push_back("create " + std::filesystem::path(path).filename().string());
        return WriteSteps::create(path);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        if (calls.empty() || calls.back() != "write") {
            calls.push_back("write");
        }
        return WriteSteps::write(fd, data, size);
    }
    int sync(int fd) override {
        calls.push_back("sync");
        return WriteSteps::sync(fd);
    }
    int close(int fd) override {
        calls.push_back("close");
        return WriteSteps::close(fd);
    }
    int rename(const char* from, const char* to) override {
        calls.push_back("rename to " + std::filesystem::path(to).filename().string());
        return WriteSteps::rename(from, to);
    }
    int renameNoReplace(const char* from, const char* to) override {
        calls.push_back("rename to " + std::filesystem::path(to).filename().string());
        return WriteSteps::renameNoReplace(from, to);
    }
    int unlink(const char* path) override {
        calls.push_back("unlink");
        return WriteSteps::unlink(path);
    }
    int syncFolder(const char* folder) override {
        calls.push_back("sync folder " + std::string(folder));
        return WriteSteps::syncFolder(folder);
    }
};

// A save lasts a power cut once it is reported: the file's data and metadata reach the
// disk once, before it is closed and renamed, and the folder that holds the new name
// reaches it after the rename, for a replaced file and a new one alike.
TEST(AtomicFileTest, TheFileIsSyncedOnceBeforeTheRenameAndTheFolderAfterIt) {
    const struct {
        const char* what;
        const char* name;
        bool replacing;
    } cases[] = {{"a replaced support file", "ZentrovaSettings.txt", true},
                 {"a new recording", "12152001143005.TZA", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDir dir;
        dir.write("ZentrovaSettings.txt", "old\r\n");
        RecordingWriteSteps steps;
        AtomicFileWriter writer(steps);
        if (c.replacing) {
            writer.replace(dir / c.name, "new\r\n");
        } else {
            writer.create(dir / c.name, "new\r\n");
        }
        ASSERT_EQ(steps.calls.size(), 6u) << ::testing::PrintToString(steps.calls);
        EXPECT_EQ(steps.calls[0].rfind(std::string("create ") + c.name + ".tmp", 0), 0u)
            << steps.calls[0];
        const std::vector<std::string> rest(steps.calls.begin() + 1, steps.calls.end());
        const std::vector<std::string> expected = {"write", "sync", "close",
                                                   std::string("rename to ") + c.name,
                                                   "sync folder " + dir.path().string()};
        EXPECT_EQ(rest, expected);
        EXPECT_EQ(dir.read(c.name), "new\r\n");
    }
}

// A folder whose entries do not reach the disk: the file is in place, but the save is
// not known to last, so it is told as a failure naming the file; no temporary is left.
TEST(AtomicFileTest, AFolderThatCannotBeSyncedIsToldAfterTheFileIsPlaced) {
    testing::TempDir dir;
    testing::FaultyWriteSteps steps;
    steps.failing = testing::WriteStep::FolderSync;
    AtomicFileWriter writer(steps);
    try {
        writer.create(dir / "12152001143005.TZA", "batch");
        FAIL() << "a folder sync that failed was not told";
    } catch (const toolkit::Failure& f) {
        EXPECT_EQ(f.code(), 57);
        EXPECT_NE(f.description().find("12152001143005.TZA"), std::string::npos);
    }
    EXPECT_EQ(dir.read("12152001143005.TZA"), "batch");
    EXPECT_EQ(entriesIn(dir.path()), 1);
}

TEST(AtomicFileTest, AStreamedFileIsWrittenPieceByPiece) {
    testing::TempDir dir;
    dir.write("x.wav", "old");
    testing::FaultyWriteSteps steps;
    AtomicFileWriter writer(steps);
    writer.replaceStreamed(dir / "x.wav", [](const toolkit::ByteSink& out) {
        for (int i = 0; i < 5; ++i) {
            out(std::string(1000, static_cast<char>('a' + i)));
        }
    });
    std::string whole;
    for (int i = 0; i < 5; ++i) {
        whole += std::string(1000, static_cast<char>('a' + i));
    }
    EXPECT_EQ(dir.read("x.wav"), whole);
    EXPECT_EQ(entriesIn(dir.path()), 1);

    // A source that fails part way: what it threw comes through, the old file stays and
    // nothing is left behind; a write step that fails part way is the writer's failure.
    EXPECT_THROW(writer.replaceStreamed(dir / "x.wav",
                                        [](const toolkit::ByteSink& out) {
                                            out("new");
                                            throw std::bad_alloc();
                                        }),
                 std::bad_alloc);
    EXPECT_EQ(dir.read("x.wav"), whole);
    EXPECT_EQ(entriesIn(dir.path()), 1);
    steps.failing = testing::WriteStep::LaterWrite;
    steps.error = ENOSPC;
    try {
        writer.replaceStreamed(dir / "x.wav", [](const toolkit::ByteSink& out) {
            for (int i = 0; i < 5; ++i) {
                out("piece");
            }
        });
        FAIL() << "no failure";
    } catch (const toolkit::Failure& f) {
        EXPECT_NE(f.description().find("x.wav"), std::string::npos);
    }
    EXPECT_EQ(dir.read("x.wav"), whole);
    EXPECT_EQ(entriesIn(dir.path()), 1);
}

struct FaultCase {
    testing::WriteStep step;
    int error;
    int code;
};

class WriteFaultTest : public ::testing::TestWithParam<FaultCase> {};

// Whichever step fails, with whatever error: the old file stays byte for byte, no
// temporary file is left, the failure names the file, and once the fault is lifted the
// next write succeeds.
TEST_P(WriteFaultTest, TheOldFileStaysAndNothingIsLeftBehind) {
    const FaultCase& p = GetParam();
    testing::TempDir dir;
    const std::string old = "old settings\r\n";
    dir.write("ZentrovaSettings.txt", old);
    testing::FaultyWriteSteps steps;
    steps.failing = p.step;
    steps.error = p.error;
    AtomicFileWriter writer(steps);
    const std::string fresh(100, 'n');
    try {
        writer.replace(dir / "ZentrovaSettings.txt", fresh);
        FAIL() << "no failure at " << testing::stepName(p.step);
    } catch (const toolkit::Failure& f) {
        EXPECT_EQ(f.code(), p.code) << testing::stepName(p.step);
        EXPECT_NE(f.description().find("ZentrovaSettings.txt"), std::string::npos);
    }
    EXPECT_EQ(dir.read("ZentrovaSettings.txt"), old) << testing::stepName(p.step);
    EXPECT_EQ(entriesIn(dir.path()), 1) << testing::stepName(p.step);

    // A new file that fails at the same step leaves nothing either.
    try {
        writer.create(dir / "12152001143005.TZA", fresh);
        FAIL() << "no failure of a new file at " << testing::stepName(p.step);
    } catch (const toolkit::Failure& f) {
        EXPECT_EQ(f.code(), p.code) << testing::stepName(p.step);
    }
    EXPECT_EQ(entriesIn(dir.path()), 1) << testing::stepName(p.step);

    steps.failing = testing::WriteStep::None;
    writer.replace(dir / "ZentrovaSettings.txt", fresh);
    EXPECT_EQ(dir.read("ZentrovaSettings.txt"), fresh);
    EXPECT_EQ(entriesIn(dir.path()), 1);
}

// A new file never takes the place of an entry that is there: a file, a folder or a
// link, nor one that another program puts there while the file is being written.
// What is there and no plain file (a pipe, a device) is written into, never replaced by a
// file of its name; a folder is refused and stays.
TEST(AtomicFileTest, APipeIsWrittenIntoAndStaysAPipe) {
    testing::TempDir dir;
    const auto fifo = dir / "out.pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] {
        std::ifstream in(fifo, std::ios::binary);
        received.assign(std::istreambuf_iterator<char>(in), {});
    });
    AtomicFileWriter writer;
    writer.replaceStreamed(fifo, [](const toolkit::ByteSink& out) {
        out("first piece, ");
        out("second piece");
    });
    reader.join();
    EXPECT_EQ(received, "first piece, second piece");
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(entriesIn(dir.path()), 1) << "no temporary file is left";

    std::filesystem::create_directory(dir / "folder");
    EXPECT_THROW(writer.replace(dir / "folder", "bytes"), toolkit::Failure);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
}

TEST(AtomicFileTest, ANewFileNeverReplacesWhatIsThere) {
    const struct {
        const char* entry;
        void (*make)(const testing::TempDir&);
    } cases[] = {
        {"a recording", [](const testing::TempDir& d) { d.write("12152001143005.TZA", "first"); }},
        {"a folder",
         [](const testing::TempDir& d) {
             std::filesystem::create_directory(d / "12152001143005.TZA");
         }},
        {"a dangling link",
         [](const testing::TempDir& d) {
             std::filesystem::create_symlink(d / "gone", d / "12152001143005.TZA");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        testing::TempDir dir;
        c.make(dir);
        const auto before = std::filesystem::symlink_status(dir / "12152001143005.TZA").type();
        try {
            writeNewFileAtomically(dir / "12152001143005.TZA", "second");
            ADD_FAILURE() << "written over " << c.entry;
        } catch (const toolkit::Failure& f) {
            EXPECT_EQ(f.code(), toolkit::failure_codes::FileAlreadyExists);
            EXPECT_NE(f.description().find("12152001143005.TZA"), std::string::npos);
        }
        EXPECT_EQ(std::filesystem::symlink_status(dir / "12152001143005.TZA").type(), before);
        if (before == std::filesystem::file_type::regular) {
            EXPECT_EQ(dir.read("12152001143005.TZA"), "first");
        }
        EXPECT_EQ(entriesIn(dir.path()), 1) << "no temporary file left";
    }

    testing::TempDir dir;
    testing::FaultyWriteSteps steps;
    AtomicFileWriter writer(steps);
    steps.beforeRename = [&dir] { dir.write("12152001143005.TZA", "the other copy's"); };
    EXPECT_THROW(writer.create(dir / "12152001143005.TZA", "this copy's"), toolkit::Failure);
    EXPECT_EQ(dir.read("12152001143005.TZA"), "the other copy's");
    EXPECT_EQ(entriesIn(dir.path()), 1);

    steps.beforeRename = nullptr;
    writer.create(dir / "12152001143006.TZA", "next second");
    EXPECT_EQ(dir.read("12152001143006.TZA"), "next second");
    EXPECT_EQ(entriesIn(dir.path()), 2);
}

std::vector<FaultCase> faultCases() {
    using testing::WriteStep;
    std::vector<FaultCase> cases;
    const std::pair<int, int> errors[] = {{ENOSPC, 57}, {EACCES, 70}, {EIO, 57}, {EROFS, 70}};
    for (const WriteStep step : {WriteStep::Create, WriteStep::FirstWrite, WriteStep::LaterWrite,
                                 WriteStep::Sync, WriteStep::Close, WriteStep::Rename}) {
        for (const auto& [error, code] : errors) {
            cases.push_back({step, error, code});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryStepEveryError, WriteFaultTest, ::testing::ValuesIn(faultCases()),
                         [](const auto& info) {
                             std::string name = testing::stepName(info.param.step);
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name + "_" + std::to_string(info.param.error);
                         });

} // namespace
} // namespace zentrova::platform
