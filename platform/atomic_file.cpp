#include "platform/atomic_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/platform_failure.h"
#include "platform/temporary_file.h"

namespace zentrova::platform {

namespace {

[[noreturn]] void fail(int err, const std::filesystem::path& path) {
    throw toolkit::Failure(failureCodeOf(err),
                           std::string(std::strerror(err)) + ": " + path.filename().string());
}

} // namespace

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const auto tmp = temporaryBeside(path);
    if (const int err = writeTemporaryFile(tmp, bytes); err != 0) {
        fail(err, path);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        fail(err, path);
    }
}

} // namespace zentrova::platform
