#pragma once
// The program's drive letters and the host folders they stand for: C: is the host's
// root folder, D:, E:, ... are the mounted volumes.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zentrova::platform {

struct Drive {
    char letter = 'C';          // upper-case
    std::filesystem::path root; // the host folder of the drive's root
    std::string designation;    // as the drive lists show it: "c: [/]", "d: [USBSTICK]"
};

// The designation of a drive: its letter in small type, a colon, and the last name of
// its host folder in brackets ("[/]" for the host's root), short enough for a narrow
// drop-down list.
std::string driveDesignation(char letter, const std::filesystem::path& root);

class DriveMap {
public:
    // The host's drives, read once: C: for "/", then D:, E:, ... for the volume mount
    // points in the order of their paths, as many as letters remain up to Z:.
    static DriveMap host();

    // Drives from letter and host folder pairs, letters taken without regard to case.
    // Throws std::invalid_argument for a character that is no letter, or a letter
    // given twice.
    explicit DriveMap(const std::vector<std::pair<char, std::filesystem::path>>& drives);

    // In letter order.
    const std::vector<Drive>& drives() const { return drives_; }
    // The drive of a letter, without regard to case; nullptr when there is none.
    const Drive* find(char letter) const;
    // The drive whose root holds an absolute host path, the deepest root when several
    // do; nullptr when none does.
    const Drive* owner(const std::filesystem::path& hostPath) const;

private:
    std::vector<Drive> drives_;
};

} // namespace zentrova::platform
