#pragma once
// One copy of the program per working folder: a lock on a file in the folder, beside
// the support files. The kernel lets the lock go when the copy that holds it ends,
// however it ends (a crash or a kill included), so a stale lock never stops a start.

#include <filesystem>
#include <optional>

namespace zentrova::platform {

// Hidden, so that the directory window does not list it.
inline constexpr const char* kLockFileName = ".zentrova.lock";

class FolderLock {
public:
    // Takes the lock of a folder that exists. std::nullopt when another copy holds it.
    // Where the lock file can neither be made nor opened (a read-only folder, where no
    // copy can save anything), the lock is not held and the start goes on. Programs
    // started while it is held (the text viewer) do not inherit it.
    static std::optional<FolderLock> take(const std::filesystem::path& folder);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    bool held() const { return fd_ >= 0; }

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace zentrova::platform
