#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <utility>

namespace zentrova::platform {

namespace {

// The lock taken on `fd`: 0, or the errno value of the refusal.
int lockOn(LockSteps& steps, int fd) {
    while (steps.flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

} // namespace

std::optional<FolderLock> FolderLock::take(const std::filesystem::path& folder, LockSteps& steps) {
    const auto path = folder / kLockFileName;
    // Close-on-exec: a program the copy starts must not keep the folder after it. A file
    // made here is made by a descriptor that can only read it: the lock needs no more.
    constexpr int kCommon = O_CLOEXEC | O_NOFOLLOW;
    int fd = steps.open(path.c_str(), O_RDONLY | O_CREAT | kCommon);
    if (fd < 0) {
        fd = steps.open(path.c_str(), O_RDONLY | kCommon);
    }
    if (fd < 0) {
        return FolderLock(steps, -1, errno);
    }
    int refused = lockOn(steps, fd);
    if (refused == EBADF) {
        // NFS locks a file only through a descriptor that can write it.
        steps.close(fd);
        fd = steps.open(path.c_str(), O_WRONLY | kCommon);
        if (fd < 0) {
            return FolderLock(steps, -1, errno); // another user's lock file, say
        }
        refused = lockOn(steps, fd);
    }
    if (refused != 0) {
        steps.close(fd);
        if (refused == EWOULDBLOCK) {
            return std::nullopt;
        }
        return FolderLock(steps, -1, refused);
    }
    return FolderLock(steps, fd, 0);
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : steps_(other.steps_), fd_(std::exchange(other.fd_, -1)), reason_(other.reason_) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        steps_ = other.steps_;
        fd_ = std::exchange(other.fd_, -1);
        reason_ = other.reason_;
    }
    return *this;
}

FolderLock::~FolderLock() {
    release();
}

void FolderLock::release() {
    if (fd_ >= 0) {
        steps_->close(fd_); // the lock goes with the last descriptor of the file
        fd_ = -1;
    }
}

} // namespace zentrova::platform
