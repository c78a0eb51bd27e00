// The working folder made ready before the desktop program starts: one copy per folder
// (a lock that the kernel lets go when its copy ends, a crash included, and that no
// program started by the copy keeps), and a folder that cannot be made is told in a
// message box as well as on standard error.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/start_folder.h"
#include "platform/folder_lock.h"
#include "platform/host_file_system.h"
#include "tests/support/fake_platform.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace zentrova::app {
namespace {

namespace fs = std::filesystem;
namespace tk = toolkit;

class StartFolderTest : public ::testing::Test {
protected:
    StartFolderTest() : files_(platform::DriveMap::host()), before_(fs::current_path()) {}
    ~StartFolderTest() override { fs::current_path(before_); }

    std::optional<StartFolder> open(const fs::path& folder,
                                    platform::LockSteps& lockSteps = platform::hostLockSteps()) {
        return openStartFolder(
            folder, ZENTROVA_DATA_DIR, files_, platform_,
            [this](const std::string& line) { err_ << line << '\n'; }, lockSteps);
    }

    testing::TempDir dir_;
    testing::FakePlatform platform_;
    std::ostringstream err_;

private:
    platform::HostFileSystem files_;
    fs::path before_;
};

TEST_F(StartFolderTest, ASecondCopyOnTheSameFolderIsRefusedWithAMessage) {
    const fs::path work = dir_ / "zentrova";
    auto first = open(work);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->lock.held());
    EXPECT_TRUE(fs::exists(work / "ZentrovaSettings.txt")) << "seeded";
    EXPECT_EQ(first->host, fs::canonical(work));
    EXPECT_EQ(fs::current_path(), fs::canonical(work));
    EXPECT_TRUE(platform_.messages.empty());

    EXPECT_FALSE(open(work));
    ASSERT_EQ(platform_.messages.size(), 1u);
    const auto& told = platform_.messages[0];
    EXPECT_NE(told.text.find(fs::canonical(work).string()), std::string::npos) << told.text;
    EXPECT_NE(told.text.find("in use by another copy"), std::string::npos) << told.text;
    EXPECT_NE(told.text.find("--workdir"), std::string::npos) << told.text;
    EXPECT_EQ(told.icon, tk::MsgIcon::Critical);
    EXPECT_EQ(told.beepsBefore, 1);
    EXPECT_NE(err_.str().find("in use by another copy"), std::string::npos) << err_.str();

    // Another folder starts beside it; once the first copy has ended its folder is free.
    EXPECT_TRUE(open(dir_ / "other"));
    first.reset();
    EXPECT_TRUE(open(work));
    EXPECT_EQ(platform_.messages.size(), 1u);
}

TEST_F(StartFolderTest, TheLockGoesWithACopyThatCrashesAndStaysWithNoProgramItStarted) {
    const fs::path work = dir_.path();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t copy = ::fork();
    ASSERT_GE(copy, 0);
    if (copy == 0) {
        auto lock = platform::FolderLock::take(work);
        const char held = lock && lock->held() ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        ::pause(); // until killed, as a copy that hangs and is ended by force
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_FALSE(platform::FolderLock::take(work)) << "held by the running copy";
    ::kill(copy, SIGKILL);
    ::waitpid(copy, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    auto lock = platform::FolderLock::take(work);
    ASSERT_TRUE(lock);
    // A program started while the lock is held (the text viewer) outlives this copy.
    pid_t viewer = 0;
    char sleepArg[] = "sleep";
    char seconds[] = "5";
    char* argv[] = {sleepArg, seconds, nullptr};
    ASSERT_EQ(::posix_spawnp(&viewer, "sleep", nullptr, nullptr, argv, environ), 0);
    lock.reset();
    EXPECT_TRUE(platform::FolderLock::take(work)) << "the started program kept the lock";
    ::kill(viewer, SIGKILL);
    ::waitpid(viewer, nullptr, 0);
}

TEST_F(StartFolderTest, AFolderThatCannotBeMadeIsToldInAMessageBox) {
    dir_.write("a-file", "");
    const fs::path work = dir_ / "a-file" / "zentrova";
    EXPECT_FALSE(open(work));
    ASSERT_EQ(platform_.messages.size(), 1u);
    const auto& told = platform_.messages[0];
    EXPECT_NE(told.text.find(work.string()), std::string::npos) << told.text;
    EXPECT_NE(told.text.find("cannot be prepared"), std::string::npos) << told.text;
    EXPECT_NE(told.text.find("--workdir"), std::string::npos) << told.text;
    EXPECT_EQ(told.icon, tk::MsgIcon::Critical);
    EXPECT_NE(err_.str().find("zentrova: cannot prepare the working folder"), std::string::npos)
        << err_.str();
}

// A file system whose server keeps no locks.
class NoLocks : public platform::LockSteps {
public:
    int flock(int, int) override {
        errno = ENOLCK;
        return -1;
    }
};

TEST_F(StartFolderTest, AFolderThatCannotBeLockedIsToldOnceAndTheStartGoesOn) {
    const fs::path work = dir_ / "zentrova";
    NoLocks steps;
    const auto started = open(work, steps);
    ASSERT_TRUE(started);
    EXPECT_FALSE(started->lock.held());
    EXPECT_TRUE(fs::exists(work / "ZentrovaSettings.txt")) << "seeded";
    ASSERT_EQ(platform_.messages.size(), 1u);
    const auto& told = platform_.messages[0];
    EXPECT_NE(told.text.find(fs::canonical(work).string() +
                             " cannot be locked: " + std::strerror(ENOLCK)),
              std::string::npos)
        << told.text;
    EXPECT_NE(told.text.find("second copy"), std::string::npos) << told.text;
    EXPECT_NE(told.text.find("--workdir"), std::string::npos) << told.text;
    EXPECT_EQ(told.icon, tk::MsgIcon::Exclamation);
    const std::string lines = err_.str();
    EXPECT_NE(lines.find("cannot be locked"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("cannot be locked"), lines.rfind("cannot be locked")) << "said once";
}

} // namespace
} // namespace zentrova::app
