#pragma once
// The desktop program's working folder, made ready before the application is built:
// created, held against a second copy of the program, and seeded with the shipped
// support files. When the program cannot start there, the user is told in a message
// box (and on standard error), like every other start-up failure.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/folder_lock.h"
#include "platform/host_file_system.h"
#include "toolkit/platform_services.h"

namespace zentrova::app {

struct StartFolder {
    std::filesystem::path host; // canonical
    std::string programPath;    // the same in the program's path form
    platform::FolderLock lock;  // held while the program runs
};

// One line for standard error, without its line end.
using ErrorLine = std::function<void(const std::string& line)>;

// Makes `workDir` ready from the shipped files in `dataDir` and makes it the current
// folder. When that fails, or another copy of the program works in it, hands `err` a
// line, sounds the beep, shows why (and what to do) in a message box with the critical
// icon, and returns std::nullopt: the program must not start. A folder that cannot be
// locked is told once, the same two ways with the warning icon, and the start goes on:
// a second copy on it is then not kept out.
std::optional<StartFolder>
openStartFolder(const std::filesystem::path& workDir, const std::filesystem::path& dataDir,
                const platform::HostFileSystem& files, toolkit::PlatformServices& platform,
                const ErrorLine& err, platform::LockSteps& lockSteps = platform::hostLockSteps());

} // namespace zentrova::app
