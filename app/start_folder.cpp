#include "app/start_folder.h"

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

} // namespace

std::optional<StartFolder> openStartFolder(const fs::path& workDir, const fs::path& dataDir,
                                           const platform::HostFileSystem& files,
                                           toolkit::PlatformServices& platform,
                                           const ErrorLine& err) {
    fs::path host;
    try {
        fs::create_directories(workDir);
        host = fs::canonical(workDir);
    } catch (const std::exception& e) {
        return cannotPrepare(platform, err, workDir, e);
    }
    auto lock = platform::FolderLock::take(host);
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
    try {
        const std::string programPath = files.programPath(host);
        platform::seedWorkingFolder(dataDir, host, programPath);
        fs::current_path(host);
        return StartFolder{host, programPath, std::move(*lock)};
    } catch (const std::exception& e) {
        return cannotPrepare(platform, err, host, e);
    }
}

} // namespace zentrova::app
