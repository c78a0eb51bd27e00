#include "platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/temporary_file.h"

namespace zentrova::platform {

namespace {

[[noreturn]] void fail(int err, const std::filesystem::path& path) {
    throw toolkit::Failure(failureCodeOf(err),
                           std::string(std::strerror(err)) + ": " + path.filename().string());
}

// A write step that failed, with its errno value; caught in writeTemporary.
struct StepFailed {
    int err;
};

toolkit::ByteSource whole(std::string_view bytes) {
    return [bytes](const toolkit::ByteSink& out) { out(bytes); };
}

} // namespace

int AtomicFileWriter::writeTemporary(const std::filesystem::path& tmp,
                                     const toolkit::ByteSource& source) {
    const int fd = steps_.create(tmp.c_str());
    if (fd < 0) {
        return errno;
    }
    const auto writeAll = [this, fd](std::string_view bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = steps_.write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                throw StepFailed{n < 0 ? errno : EIO};
            }
            done += static_cast<std::size_t>(n);
        }
    };
    int err = 0;
    try {
        source(writeAll);
    } catch (const StepFailed& failed) {
        err = failed.err;
    } catch (...) {
        steps_.close(fd);
        steps_.unlink(tmp.c_str());
        throw;
    }
    if (err == 0 && steps_.sync(fd) != 0) {
        err = errno;
    }
    if (steps_.close(fd) != 0 && err == 0) {
        err = errno;
    }
    if (err != 0) {
        steps_.unlink(tmp.c_str());
    }
    return err;
}

void AtomicFileWriter::replace(const std::filesystem::path& path, std::string_view bytes) {
    place(path, whole(bytes), true);
}

void AtomicFileWriter::replaceStreamed(const std::filesystem::path& path,
                                       const toolkit::ByteSource& source) {
    place(path, source, true);
}

void AtomicFileWriter::create(const std::filesystem::path& path, std::string_view bytes) {
    // Looked at first so that a name that is taken costs no write; the rename still
    // refuses one taken in the meantime.
    std::error_code ec;
    if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found) {
        fail(EEXIST, path);
    }
    place(path, whole(bytes), false);
}

namespace {

// Writes straight into what is there: a device, a pipe or a terminal is written to, never
// replaced by a file of its name (as root, a rename over /dev/full would take the device
// away). A folder is refused.
void writeInto(const std::filesystem::path& path, const toolkit::ByteSource& source) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        fail(EISDIR, path);
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        fail(errno, path);
    }
    try {
        source([&](std::string_view piece) {
            while (!piece.empty()) {
                const ssize_t n = ::write(fd, piece.data(), piece.size());
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                if (n <= 0) {
                    throw StepFailed{n < 0 ? errno : EIO};
                }
                piece.remove_prefix(static_cast<std::size_t>(n));
            }
        });
    } catch (const StepFailed& f) {
        ::close(fd);
        fail(f.err, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) {
        fail(errno, path);
    }
}

// Whether `path` names something there that is no plain file (the link followed).
bool isSpecial(const std::filesystem::path& path) {
    std::error_code ec;
    const auto type = std::filesystem::status(path, ec).type();
    return !ec && type != std::filesystem::file_type::not_found &&
           type != std::filesystem::file_type::regular;
}

} // namespace

void AtomicFileWriter::place(const std::filesystem::path& path, const toolkit::ByteSource& source,
                             bool replacing) {
    if (replacing && isSpecial(path)) {
        writeInto(path, source);
        return;
    }
    const auto tmp = temporaryBeside(path);
    if (const int err = writeTemporary(tmp, source); err != 0) {
        fail(err, path);
    }
    const int placed = replacing ? steps_.rename(tmp.c_str(), path.c_str())
                                 : steps_.renameNoReplace(tmp.c_str(), path.c_str());
    if (placed != 0) {
        const int err = errno;
        steps_.unlink(tmp.c_str());
        fail(err, path);
    }
    // The rename (or the link that stood in for it, and the temporary name's removal) is
    // only in the folder's entries until they reach the disk: without this, a power cut
    // can leave a file that was reported saved missing, or a replaced one at its old
    // contents. The file is in place by now; a failure here is still told, as the save
    // is not known to last.
    const auto folder =
        path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    if (steps_.syncFolder(folder.c_str()) != 0) {
        fail(errno, path);
    }
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    AtomicFileWriter().replace(path, bytes);
}

void writeNewFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    AtomicFileWriter().create(path, bytes);
}

} // namespace zentrova::platform
