#include "state/support_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/platform_failure.h"
#include "toolkit/failure.h"

namespace zentrova::state {

namespace fc = toolkit::failure_codes;

namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

void keep(std::string& line, const char* from, std::size_t count) {
    const std::size_t room = kLongestLine - line.size();
    line.append(from, count < room ? count : room);
}

} // namespace

bool TextLines::next(std::string& line) {
    if (rest_.empty()) {
        return false;
    }
    std::size_t i = 0;
    while (i < rest_.size() && !isLineEnd(rest_[i])) {
        ++i;
    }
    line.clear();
    keep(line, rest_.data(), i);
    if (i < rest_.size()) {
        const bool pair = rest_[i] == '\r' && i + 1 < rest_.size() && rest_[i + 1] == '\n';
        i += pair ? 2 : 1;
    }
    rest_.remove_prefix(i);
    return true;
}

SupportFileLines::SupportFileLines(const std::filesystem::path& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0) {
        const int err = errno;
        throw toolkit::Failure(err == ENOENT ? fc::FileNotFound : platform::failureCodeOf(err),
                               path.filename().string() + ": " + std::strerror(err));
    }
    struct stat info {};
    const int statResult = ::fstat(fd_, &info);
    const int err = errno;
    if (statResult != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        const char* why = statResult != 0         ? std::strerror(err)
                          : S_ISDIR(info.st_mode) ? std::strerror(EISDIR)
                                                  : "not a file";
        throw toolkit::Failure(statResult != 0 ? platform::failureCodeOf(err) : fc::PathFileAccess,
                               path.filename().string() + ": " + why);
    }
}

SupportFileLines::~SupportFileLines() {
    ::close(fd_);
}

bool SupportFileLines::fill() {
    if (atEnd_) {
        return false;
    }
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
        if (got > 0) {
            pos_ = 0;
            end_ = static_cast<std::size_t>(got);
            return true;
        }
        if (got == 0) {
            atEnd_ = true;
            return false;
        }
        if (errno != EINTR) {
            throw platform::errnoFailure(errno);
        }
    }
}

bool SupportFileLines::next(std::string& line) {
    line.clear();
    bool started = false;
    for (;;) {
        if (pos_ == end_ && !fill()) {
            return started;
        }
        if (afterCarriageReturn_) {
            afterCarriageReturn_ = false;
            if (buffer_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        started = true;
        std::size_t i = pos_;
        while (i < end_ && !isLineEnd(buffer_[i])) {
            ++i;
        }
        keep(line, buffer_ + pos_, i - pos_);
        if (i < end_) {
            afterCarriageReturn_ = buffer_[i] == '\r';
            pos_ = i + 1;
            return true;
        }
        pos_ = end_;
    }
}

bool supportFilePresent(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

} // namespace zentrova::state
