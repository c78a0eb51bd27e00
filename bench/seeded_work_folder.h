#pragma once
// A working folder seeded with the shipped support files as an earlier start leaves it,
// past its first run (no welcome message to wait for), for the start-up benchmarks.

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host_file_system.h"
#include "platform/working_folder.h"

namespace zentrova::bench {

inline std::filesystem::path seededWorkFolder(const std::string& name) {
    namespace fs = std::filesystem;
    const platform::HostFileSystem files(platform::DriveMap::host());
    const fs::path work = fs::temp_directory_path() / name;
    fs::remove_all(work);
    fs::create_directories(work);
    platform::seedWorkingFolder(ZENTROVA_DATA_DIR, work, files.programPath(work));
    std::ofstream(work / "ZentrovaClear.txt") << "Zentrova first loaded 01-01-2001 00:00:00\r\n";
    std::ofstream(work / "ZentrovaHistory.txt") << "C:\\\r\n";
    return work;
}

} // namespace zentrova::bench
