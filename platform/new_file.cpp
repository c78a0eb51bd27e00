#include "platform/new_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "platform/platform_failure.h"

namespace zentrova::platform {

namespace {

std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
    static std::mt19937_64 rng{std::random_device{}()};
    auto tmp = path;
    tmp += ".new" + std::to_string(rng() % 1000000000ULL);
    return tmp;
}

void writeAll(const std::filesystem::path& tmp, std::string_view bytes) {
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw errnoFailure(errno);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            throw errnoFailure(err);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        throw errnoFailure(err);
    }
}

// Renames unless the target exists: in one step where the file system can, else by
// looking first.
bool renameIfFree(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno == EEXIST) {
        return false;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        throw errnoFailure(errno);
    }
    std::error_code ec;
    if (std::filesystem::symlink_status(to, ec).type() != std::filesystem::file_type::not_found) {
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        throw errnoFailure(errno);
    }
    return true;
}

} // namespace

bool writeNewFile(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ec;
    if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found) {
        return false;
    }
    const auto tmp = temporaryBeside(path);
    writeAll(tmp, bytes);
    try {
        if (renameIfFree(tmp, path)) {
            return true;
        }
    } catch (...) {
        ::unlink(tmp.c_str());
        throw;
    }
    ::unlink(tmp.c_str());
    return false;
}

} // namespace zentrova::platform
