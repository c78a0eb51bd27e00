#pragma once
// The machine's file system as the program sees it: drive letters from a DriveMap,
// Windows-style paths resolved to host paths without regard to letter case.
//
// Every name of a path is looked up in its host folder, spelt exactly when such an
// entry exists, else the entry that differs from it in letter case only, so paths
// stored in upper case keep working on a case-sensitive file system. Resolved paths
// come back in canonical form: the drive letter upper-case, every name as stored on
// the host. A drive's current folder is always its root, so "D:" names D:\.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/drive_map.h"
#include "platform/program_path.h"
#include "toolkit/file_system.h"

namespace zentrova::platform {

class HostFileSystem : public toolkit::FileSystem {
public:
    explicit HostFileSystem(DriveMap drives) : drives_(std::move(drives)) {}

    std::vector<std::string> drives() const override;

    // Failures: 68 for a drive that is not in the map, 71 for a drive whose host folder
    // is gone (a volume taken away), 76 for a folder that does not exist, 52 for a
    // name holding a NUL character.
    std::string resolveFolder(const std::string& path) const override;

    // Hidden folders (names beginning with a dot) are left out; the names are sorted
    // alphabetically without regard to letter case.
    std::vector<std::string> subfolders(const std::string& folder) const override;

    // Regular files whose names match the pattern (DOS wild cards, see dos_pattern.h;
    // an empty pattern matches every name), hidden files left out, sorted as the
    // folders are.
    std::vector<std::string> files(const std::string& folder,
                                   const std::string& pattern) const override;

    // The host folder of a folder's program path; failures as resolveFolder().
    std::filesystem::path hostFolder(const std::string& path) const;

    // The host path of an existing file, its names looked up as resolveFolder() does.
    // Throws 53 when the path ends without a file name or the folder holds no such file,
    // else as resolveFolder().
    std::filesystem::path hostFileToRead(const std::string& path) const;
    std::string hostFile(const std::string& path) const override {
        return hostFileToRead(path).string();
    }

    // The host path to write a file to: its folder resolved as by resolveFolder(), then
    // the existing file of that name in any letter case, else the name as given.
    // Throws 52 when the path ends without a file name, else as resolveFolder().
    std::filesystem::path hostFileToWrite(const std::string& path) const;

    // The program path of a host file or folder (a relative one counted from the
    // current folder), on the drive with the deepest root that holds it. Throws 76 when
    // no drive holds it (an empty path included) and 52 when one of its names holds a
    // backslash.
    std::string programPath(const std::filesystem::path& hostPath) const;

    const DriveMap& driveMap() const { return drives_; }

private:
    const Drive& driveOf(char letter) const;
    std::filesystem::path resolveHost(ProgramPath& path) const;
    // The host folder of a file's path and the file's name as written; throws noName
    // when the path ends without a file name.
    std::pair<std::filesystem::path, std::string> folderAndName(const std::string& path,
                                                                int noName) const;

    DriveMap drives_;
};

} // namespace zentrova::platform
