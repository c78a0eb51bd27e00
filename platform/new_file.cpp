#include "platform/new_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/platform_failure.h"
#include "platform/temporary_file.h"

namespace zentrova::platform {

namespace {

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
    if (const int err = writeTemporaryFile(tmp, bytes); err != 0) {
        throw errnoFailure(err);
    }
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
