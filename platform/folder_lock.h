#pragma once
// One copy of the program per working folder: a lock on a file in the folder, beside
// the support files. The kernel lets the lock go when the copy that holds it ends,
// however it ends (a crash or a kill included), so a stale lock never stops a start.

#include <filesystem>
#include <optional>

#include "platform/lock_steps.h"

namespace zentrova::platform {

// Hidden, so that the directory window does not list it.
inline constexpr const char* kLockFileName = ".zentrova.lock";

class FolderLock {
public:
    // Takes the lock of a folder that exists. std::nullopt when another copy holds it.
    // The lock is held on a descriptor opened for reading only, so that the folder's file
    // system can still be remounted read-only while the program runs; only where the file
    // system locks nothing but files open for writing (NFS) is the lock file opened for
    // writing. Where the folder cannot be locked at all (a lock file that can be neither
    // made nor opened, a file system without locks, a network one that refuses them), the
    // lock is not held, unlockedReason() says why and the start goes on. Programs started
    // while it is held (the text viewer) do not inherit it.
    static std::optional<FolderLock> take(const std::filesystem::path& folder,
                                          LockSteps& steps = hostLockSteps());

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    bool held() const { return fd_ >= 0; }
    // The errno value of the step that kept the lock from being held; 0 when it is held.
    int unlockedReason() const { return reason_; }

private:
    FolderLock(LockSteps& steps, int fd, int reason) : steps_(&steps), fd_(fd), reason_(reason) {}
    void release();

    LockSteps* steps_;
    int fd_ = -1;
    int reason_ = 0;
};

} // namespace zentrova::platform
