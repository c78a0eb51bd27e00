#include "platform/write_steps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace zentrova::platform {

int WriteSteps::create(const char* path) {
    return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}
ssize_t WriteSteps::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
int WriteSteps::sync(int fd) {
    return ::fsync(fd);
}
int WriteSteps::close(int fd) {
    return ::close(fd);
}
int WriteSteps::rename(const char* from, const char* to) {
    return std::rename(from, to);
}
int WriteSteps::renameNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return -1;
    }
    // A file system without the no-replace rename: a hard link is made only where no
    // entry is, just as atomically; the temporary name then goes.
    if (::link(from, to) == 0) {
        ::unlink(from);
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP) {
        return -1;
    }
    // Nor hard links (FAT, some network volumes): looked at, then renamed.
    struct stat there {};
    if (::lstat(to, &there) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from, to);
}
int WriteSteps::unlink(const char* path) {
    return ::unlink(path);
}

int WriteSteps::syncFolder(const char* folder) {
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    int synced = ::fsync(fd);
    if (synced != 0 && (errno == EINVAL || errno == EROFS || errno == ENOTSUP)) {
        synced = 0;
    }
    const int err = errno;
    ::close(fd);
    errno = err;
    return synced;
}

WriteSteps& hostWriteSteps() {
    static WriteSteps steps;
    return steps;
}

} // namespace zentrova::platform
