#include "disk/sample_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "disk/batch_layout.h"
#include "platform/platform_failure.h"
#include "toolkit/failure.h"

namespace zentrova::disk {

namespace fc = toolkit::failure_codes;

namespace {

// A missing file in a folder that is there is "file not found"; a missing folder on
// the way is "path not found".
int openFailureCode(int err, const std::filesystem::path& path) {
    if (err != ENOENT) {
        return platform::failureCodeOf(err);
    }
    std::error_code ec;
    const auto folder = path.has_parent_path() ? path.parent_path() : ".";
    return std::filesystem::is_directory(folder, ec) ? fc::FileNotFound : fc::PathNotFound;
}

} // namespace

SampleFileReader::SampleFileReader(const std::filesystem::path& path)
    : name_(path.filename().string()) {
    // Not blocking, so that a pipe or device given as a file cannot hang the open.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        const int err = errno;
        fail(openFailureCode(err, path), std::strerror(err));
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        const int err = errno;
        ::close(fd_);
        fail(platform::failureCodeOf(err), std::strerror(err));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd_);
        fail(fc::PathFileAccess, S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "Not a file");
    }
    length_ = info.st_size;
}

SampleFileReader::~SampleFileReader() {
    ::close(fd_);
}

std::int64_t SampleFileReader::byteCount() const {
    return disk::byteCount(length_);
}

std::string SampleFileReader::headerText(HeaderUse use) const {
    if (use == HeaderUse::Activation) {
        return readUpTo(0, 15);
    }
    return byteCount() > kHeaderBytes ? read(0, kHeaderBytes) : std::string();
}

std::string SampleFileReader::read(std::int64_t offset, std::size_t size) const {
    std::string bytes = readUpTo(offset, size);
    if (bytes.size() < size) {
        fail(fc::InputPastEnd, "Input past end of file");
    }
    return bytes;
}

std::string SampleFileReader::readUpTo(std::int64_t offset, std::size_t size) const {
    std::string bytes(size, '\0');
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd_, bytes.data() + done, size - done, offset + off_t(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            fail(fc::DeviceIo, std::strerror(errno));
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

void SampleFileReader::fail(int code, const std::string& what) const {
    throw toolkit::Failure(code, what + ": " + name_);
}

} // namespace zentrova::disk
