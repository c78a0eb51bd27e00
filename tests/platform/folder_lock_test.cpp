// The working folder's lock: held through a descriptor that only reads where the file
// system allows it, opened for writing only where a network file system asks for it,
// and, where the folder cannot be locked, not held with the reason kept for the user.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/folder_lock.h"
#include "tests/support/temp_dir.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

// The access modes of every descriptor this process has open on `file`.
std::vector<int> accessModesOn(const fs::path& file) {
    std::vector<int> modes;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const auto target = fs::read_symlink(entry.path(), ec);
        if (ec || target != file) {
            continue;
        }
        const int fd = std::stoi(entry.path().filename().string());
        modes.push_back(::fcntl(fd, F_GETFL) & O_ACCMODE);
    }
    return modes;
}

TEST(FolderLockTest, TheHostLockIsHeldThroughADescriptorThatOnlyReads) {
    testing::TempDir dir;
    const fs::path folder = fs::canonical(dir.path());
    for (const bool fileThere : {false, true}) {
        SCOPED_TRACE(fileThere ? "a lock file left by an earlier start" : "no lock file yet");
        auto lock = FolderLock::take(folder);
        ASSERT_TRUE(lock);
        EXPECT_TRUE(lock->held());
        EXPECT_EQ(lock->unlockedReason(), 0);
        EXPECT_EQ(accessModesOn(folder / kLockFileName), std::vector<int>{O_RDONLY});
        EXPECT_FALSE(FolderLock::take(folder)) << "a second copy is kept out";
    }
}

// The host's open and close, with the lock's answer chosen by the access mode of the
// descriptor it is asked on, as a file system would give it.
class ScriptedLockSteps : public LockSteps {
public:
    std::function<int(int accessMode)> refusal; // 0, or the errno value of a refusal
    int writingOpenError = 0;                   // a writing open fails with it
    std::vector<int> opened;                    // the access modes opened

    int open(const char* path, int flags) override {
        if ((flags & O_ACCMODE) != O_RDONLY && writingOpenError != 0) {
            errno = writingOpenError;
            return -1;
        }
        opened.push_back(flags & O_ACCMODE);
        return LockSteps::open(path, flags);
    }
    int flock(int fd, int operation) override {
        if (const int err = refusal(::fcntl(fd, F_GETFL) & O_ACCMODE); err != 0) {
            errno = err;
            return -1;
        }
        return LockSteps::flock(fd, operation);
    }
};

TEST(FolderLockTest, AFolderThatCannotBeLockedIsNotHeldAndSaysWhy) {
    const struct {
        const char* fileSystem;
        std::function<int(int)> refusal;
        int writingOpenError;
        bool held;
        int reason;
        std::vector<int> opened;
    } cases[] = {
        {"NFS: locks only through a descriptor that writes",
         [](int mode) { return mode == O_RDONLY ? EBADF : 0; },
         0,
         true,
         0,
         {O_RDONLY, O_WRONLY}},
        {"NFS, another user's lock file that this user cannot write",
         [](int mode) { return mode == O_RDONLY ? EBADF : 0; },
         EACCES,
         false,
         EACCES,
         {O_RDONLY}},
        {"a server without a lock manager",
         [](int) { return ENOLCK; },
         0,
         false,
         ENOLCK,
         {O_RDONLY}},
        {"a file system that refuses locks whatever the descriptor",
         [](int) { return EBADF; },
         0,
         false,
         EBADF,
         {O_RDONLY, O_WRONLY}},
        {"a file system without flock", [](int) { return EINVAL; }, 0, false, EINVAL, {O_RDONLY}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileSystem);
        testing::TempDir dir;
        ScriptedLockSteps steps;
        steps.refusal = c.refusal;
        steps.writingOpenError = c.writingOpenError;
        auto lock = FolderLock::take(dir.path(), steps);
        ASSERT_TRUE(lock) << "not another copy";
        EXPECT_EQ(lock->held(), c.held);
        EXPECT_EQ(lock->unlockedReason(), c.reason);
        EXPECT_EQ(steps.opened, c.opened);
        if (!c.held) {
            EXPECT_TRUE(accessModesOn(fs::canonical(dir.path()) / kLockFileName).empty())
                << "no descriptor is kept";
        }
    }
}

TEST(FolderLockTest, ALockFileThatCannotBeOpenedIsNotHeldAndSaysWhy) {
    testing::TempDir dir;
    auto lock = FolderLock::take(dir / "missing");
    ASSERT_TRUE(lock);
    EXPECT_FALSE(lock->held());
    EXPECT_EQ(lock->unlockedReason(), ENOENT);
}

} // namespace
} // namespace zentrova::platform
