/*
 * Translates between the program's drive-letter paths and host paths. Inward, a path is parsed,
 * its drive is checked, and its names are matched from the drive's root downwards; for files,
 * folderAndName() first splits off the last name. Outward, programPath() finds the owning drive
 * and rebuilds the path from the names below its root. Nothing is cached, so each lookup asks the
 * disk again.
 */
#include "platform/host_file_system.h"

#include "platform/dos_pattern.h"
#include "platform/folder_entries.h"
#include "platform/platform_failure.h"

namespace zentrova::platform {

namespace fs = std::filesystem;
namespace fc = toolkit::failure_codes;

std::vector<std::string> HostFileSystem::drives() const {
    std::vector<std::string> out;
    for (const Drive& d : drives_.drives()) {
        out.push_back(d.designation);
    }
    return out;
}

const Drive& HostFileSystem::driveOf(char letter) const {
    const Drive* drive = drives_.find(letter);
    if (drive == nullptr) {
        throw platformFailure(fc::DeviceUnavailable);
    }
    std::error_code ec;
    // The root is tested at each use because a volume can go away after the map was built. An
    // error while looking counts as not ready too.
    if (!fs::is_directory(drive->root, ec)) {
        throw platformFailure(fc::DiskNotReady);
    }
    return *drive;
}

// Looks every name up on the host and replaces it by its stored spelling.
fs::path HostFileSystem::resolveHost(ProgramPath& path) const {
    fs::path host = driveOf(path.drive).root;
    // Each name is searched in the folder resolved so far. With D: at /media/usb and a stored
    // folder DATA, "D:\data" becomes /media/usb/DATA.
    for (std::string& name : path.names) {
        auto stored = findEntry(host, name, EntryKind::Folder);
        if (!stored) {
            throw platformFailure(fc::PathNotFound);
        }
        // This changes the caller's parsed path, which resolveFolder() then formats to get the
        // stored spelling.
        name = std::move(*stored);
        host /= name;
    }
    return host;
}

std::string HostFileSystem::resolveFolder(const std::string& path) const {
    ProgramPath parsed = parseProgramPath(path);
    // The host path is not needed here; the call is made for the spellings it writes into parsed
    // and for the failures it throws.
    resolveHost(parsed);
    return formatProgramPath(parsed);
}

fs::path HostFileSystem::hostFolder(const std::string& path) const {
    ProgramPath parsed = parseProgramPath(path);
    return resolveHost(parsed);
}

std::vector<std::string> HostFileSystem::subfolders(const std::string& folder) const {
    return listEntries(hostFolder(folder), EntryKind::Folder);
}

std::vector<std::string> HostFileSystem::files(const std::string& folder,
                                               const std::string& pattern) const {
    if (pattern.empty()) {
        return listEntries(hostFolder(folder), EntryKind::File);
    }
    return listEntries(hostFolder(folder), EntryKind::File, [&pattern](const std::string& name) {
        return matchesDosPattern(pattern, name);
    });
}

std::pair<fs::path, std::string> HostFileSystem::folderAndName(const std::string& path,
                                                               int noName) const {
    ProgramPath parsed = parseProgramPath(path);
    // The raw text has to be asked, since parsing drops a trailing separator: "C:\DATA\" also
    // parses to the name DATA, which would then pass for a file. The test also ensures that names
    // is not empty when back() is called.
    if (!endsInName(path)) {
        throw platformFailure(noName);
    }
    std::string name = std::move(parsed.names.back());
    parsed.names.pop_back();
    return {resolveHost(parsed), std::move(name)};
}

fs::path HostFileSystem::hostFileToRead(const std::string& path) const {
    const auto [folder, name] = folderAndName(path, fc::FileNotFound);
    const auto stored = findEntry(folder, name, EntryKind::File);
    if (!stored) {
        throw platformFailure(fc::FileNotFound);
    }
    return folder / *stored;
}

fs::path HostFileSystem::hostFileToWrite(const std::string& path) const {
    const auto [folder, name] = folderAndName(path, fc::BadFileName);
    // Using the stored spelling makes a write to "report.txt" land on an existing "REPORT.TXT" and
    // not create a second file beside it.
    return folder / findEntry(folder, name, EntryKind::File).value_or(name);
}

std::string HostFileSystem::programPath(const fs::path& hostPath) const {
    std::error_code ec;
    // Dots are removed by text alone, without following links, so that the names can be compared
    // with the tidied roots.
    const fs::path full = fs::absolute(hostPath, ec).lexically_normal();
    const Drive* drive = ec ? nullptr : drives_.owner(full);
    if (drive == nullptr) {
        throw platformFailure(fc::PathNotFound);
    }
    ProgramPath out{drive->letter, {}};
    for (const fs::path& name : full.lexically_relative(drive->root)) {
        const std::string text = name.string();
        // A drive's root itself gives "." here and a trailing slash gives an empty name; skipping
        // both yields "D:\" for the root.
        if (text.empty() || text == ".") {
            continue;
        }
        // The parser would take the backslash for a separator, so such a name could not be read
        // back.
        if (text.find('\\') != std::string::npos) {
            throw platformFailure(fc::BadFileName);
        }
        out.names.push_back(text);
    }
    return formatProgramPath(out);
}

} // namespace zentrova::platform
