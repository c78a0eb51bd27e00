#include "app/start_folder.h"

#include <cstring>
#include <exception>

#include "platform/working_folder.h"

namespace zentrova::app {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCrCr = "\r\r";

std::nullopt_t refuse(toolkit::PlatformServices& platform, const ErrorLine& err,
                      const std::string& line, const std::string& message) {
    err("zentrova: " + line);
    platform.beep();
    platform.messageBox(message, toolkit::MsgIcon::Critical);
    return std::nullopt;
}

std::nullopt_t cannotPrepare(toolkit::PlatformServices& platform, const ErrorLine& err,
                             const fs::path& folder, const std::exception& e) {
    return refuse(platform, err,
                  "cannot prepare the working folder " + folder.string() + ": " + e.what(),
                  "Zentrova cannot start: its working folder " + folder.string() +
                      " cannot be prepared." + kCrCr + e.what() + kCrCr +
                      "Start it with --workdir=DIR to give it a folder it can write in.");
}

// The start goes on; the user learns that nothing keeps a second copy off the folder.
void cannotLock(toolkit::PlatformServices& platform, const ErrorLine& err, const fs::path& folder,
                int reason) {
    const std::string why = std::strerror(reason);
    err("zentrova: the working folder " + folder.string() + " cannot be locked (" + why +
        "): a second copy started on it would not be kept out");
    platform.messageBox("The working folder " + folder.string() + " cannot be locked: " + why +
                            "." + kCrCr +
                            "Zentrova starts, but a second copy started on this folder would "
                            "not be kept out, and two copies would save over each other's "
                            "recordings. Start only one copy on it, or start Zentrova with "
                            "--workdir=DIR to give it a folder on a local disk.",
                        toolkit::MsgIcon::Exclamation);
}

} // namespace

std::optional<StartFolder> openStartFolder(const fs::path& workDir, const fs::path& dataDir,
                                           const platform::HostFileSystem& files,
                                           toolkit::PlatformServices& platform,
                                           const ErrorLine& err, platform::LockSteps& lockSteps) {
    fs::path host;
    try {
        fs::create_directories(workDir);
        host = fs::canonical(workDir);
    } catch (const std::exception& e) {
        return cannotPrepare(platform, err, workDir, e);
    }
    auto lock = platform::FolderLock::take(host, lockSteps);
    if (!lock) {
        return refuse(platform, err,
                      "the working folder " + host.string() +
                          " is in use by another copy of the program",
                      "The working folder " + host.string() +
                          " is in use by another copy of Zentrova that is still running. Two "
                          "copies on one folder would save over each other's recordings, so "
                          "this copy does not start." +
                          kCrCr +
                          "Close the other copy first, or start this one with --workdir=DIR to "
                          "give it a folder of its own.");
    }
    std::string programPath;
    try {
        programPath = files.programPath(host);
        platform::seedWorkingFolder(dataDir, host, programPath);
        fs::current_path(host);
    } catch (const std::exception& e) {
        return cannotPrepare(platform, err, host, e);
    }
    if (!lock->held()) {
        cannotLock(platform, err, host, lock->unlockedReason());
    }
    return StartFolder{host, programPath, std::move(*lock)};
}

} // namespace zentrova::app
