#include "platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "platform/platform_failure.h"

namespace zentrova::platform {

namespace {

[[noreturn]] void fail(int err, const std::filesystem::path& path) {
    throw toolkit::Failure(failureCodeOf(err),
                           std::string(std::strerror(err)) + ": " + path.filename().string());
}

std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
    static std::mt19937_64 rng{std::random_device{}()};
    auto tmp = path;
    tmp += ".tmp" + std::to_string(rng() % 1000000000ULL);
    return tmp;
}

} // namespace

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const auto tmp = temporaryBeside(path);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        fail(errno, path);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int err = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            fail(err, path);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        fail(err, path);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        fail(err, path);
    }
}

} // namespace zentrova::platform
