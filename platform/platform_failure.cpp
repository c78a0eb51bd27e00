/*
 * Maps errno values to the program's failure codes, and codes to their descriptions.
 * errnoFailure() runs both steps: EROFS becomes PermissionDenied, which becomes a failure reading
 * "Permission denied". The functions keep no state, and the errno value is passed in, so a caller
 * can save it before cleaning up.
 */
#include "platform/platform_failure.h"

#include <cerrno>

namespace zentrova::platform {

namespace fc = toolkit::failure_codes;

std::string failureDescription(int code) {
    switch (code) {
    case fc::Overflow:
        return "Overflow";
    case fc::BadFileName:
        return "Bad file name or number";
    case fc::FileNotFound:
        return "File not found";
    case fc::DeviceIo:
        return "Device I/O error";
    case fc::FileAlreadyExists:
        return "File already exists";
    case fc::InputPastEnd:
        return "Input past end of file";
    case fc::DeviceUnavailable:
        return "Device unavailable";
    case fc::PermissionDenied:
        return "Permission denied";
    case fc::DiskNotReady:
        return "Disk not ready";
    case fc::PathFileAccess:
        return "Path/File access error";
    case fc::PathNotFound:
        return "Path not found";
    default:
        // A code without a text of its own still gives a message that shows its number.
        return "Error " + std::to_string(code);
    }
}

int failureCodeOf(int err) {
    switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
        return fc::PermissionDenied;
    // An errno value does not say whether the file or a folder on the way to it is missing, so
    // both give the path failure. FileNotFound is never returned here; HostFileSystem throws it
    // itself.
    case ENOENT:
    case ENOTDIR:
        return fc::PathNotFound;
    case EIO:
    // A full disk and a used-up quota share the code of a real I/O error.
    case ENOSPC:
    case EDQUOT:
        return fc::DeviceIo;
    case ENODEV:
    case ENXIO:
        return fc::DeviceUnavailable;
    case ENOMEDIUM: // a drive with no medium in it
    case ESTALE:    // a network volume that has gone away
        return fc::DiskNotReady;
    case ENAMETOOLONG:
        return fc::BadFileName;
    case EEXIST:
        return fc::FileAlreadyExists;
    default:
        return fc::PathFileAccess;
    }
}

toolkit::Failure platformFailure(int code) {
    return {code, failureDescription(code)};
}

toolkit::Failure errnoFailure(int err) {
    return platformFailure(failureCodeOf(err));
}

} // namespace zentrova::platform
