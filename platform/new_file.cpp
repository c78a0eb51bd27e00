/*
 * Turns the failure that means the name is already taken into a false result, and passes other
 * failures on unchanged.
 */
#include "platform/new_file.h"

#include "platform/atomic_file.h"

namespace zentrova::platform {

bool writeNewFile(const std::filesystem::path& path, std::string_view bytes) {
    try {
        writeNewFileAtomically(path, bytes);
    } catch (const toolkit::Failure& failure) {
        if (failure.code() == toolkit::failure_codes::FileAlreadyExists) {
            return false;
        }
        throw;
    }
    return true;
}

} // namespace zentrova::platform
