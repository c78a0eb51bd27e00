#pragma once
#include <stdexcept>
#include <string>

namespace zentrova::toolkit {

// A failure of a file, device or toolkit operation. It carries the platform's
// numeric file and device code (53 file not found, 76 path not found, ...) and a
// description, as the error window and the fatal start-up message expect.
class Failure : public std::runtime_error {
public:
    Failure(int code, const std::string& description)
        : std::runtime_error(description), code_(code) {}
    int code() const { return code_; }
    std::string description() const { return what(); }

private:
    int code_;
};

namespace failure_codes {
inline constexpr int Overflow = 6;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int DllLoad = 48;
inline constexpr int InvalidPropertyValue = 380;
inline constexpr int FileNotFound = 53;
inline constexpr int FileAlreadyExists = 58;
inline constexpr int DeviceIo = 57;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int InputPastEnd = 62;
inline constexpr int BadFileName = 52;
// A file whose contents are not what its header or its kind says.
inline constexpr int InvalidFileFormat = 321;
} // namespace failure_codes

// Thrown by the end of the program: unwinds every running handler at once.
// Only the event gate catches it.
struct ProgramEnd {
    int exitCode = 0;
};

} // namespace zentrova::toolkit
