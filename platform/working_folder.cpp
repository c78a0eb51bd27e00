#include "platform/working_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/folder_entries.h"
#include "platform/new_file.h"
#include "platform/platform_failure.h"
#include "platform/whole_file.h"

namespace zentrova::platform {

namespace fs = std::filesystem;
namespace fc = toolkit::failure_codes;

namespace {

bool isAbsolute(const char* text) {
    return text != nullptr && text[0] == '/';
}

// The lines of `text`, each without its line end (LF or CR LF); a last line without
// one counts, an empty end does not.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        start = next;
    }
    return lines;
}

std::string readWhole(const fs::path& path) {
    auto bytes = readWholeFile(path);
    if (!bytes) {
        throw platformFailure(fc::PathFileAccess);
    }
    return std::move(*bytes);
}

} // namespace

fs::path workingFolderFor(const char* xdgDataHome, const char* home) {
    if (isAbsolute(xdgDataHome)) {
        return fs::path(xdgDataHome) / "zentrova";
    }
    if (isAbsolute(home)) {
        return fs::path(home) / ".local" / "share" / "zentrova";
    }
    throw platformFailure(fc::PathNotFound);
}

fs::path defaultWorkingFolder() {
    const char* home = std::getenv("HOME");
    if (!isAbsolute(home)) {
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    return workingFolderFor(std::getenv("XDG_DATA_HOME"), home);
}

std::string settingsForFolder(const std::string& shippedSettings,
                              const std::string& programFolder) {
    std::vector<std::string> lines = splitLines(shippedSettings);
    if (lines.size() < 4) {
        lines.resize(4);
    }
    lines[3] = programFolder;
    std::string out;
    for (const std::string& line : lines) {
        out += line + "\r\n";
    }
    return out;
}

// The sample recordings go into a folder of their own, once: a user who has removed
// some of them, or the folder, does not get them back at the next start.
void seedSamples(const fs::path& shipped, const fs::path& target,
                 std::vector<std::string>& placed) {
    std::error_code ec;
    if (!fs::is_directory(shipped, ec) ||
        fs::symlink_status(target, ec).type() != fs::file_type::not_found) {
        return;
    }
    fs::create_directory(target, ec);
    if (ec) {
        throw errnoFailure(ec.value());
    }
    for (const std::string& name : listEntries(shipped, EntryKind::File)) {
        if (writeNewFile(target / name, readWhole(shipped / name))) {
            placed.push_back(std::string(kSamplesFolder) + "/" + name);
        }
    }
}

std::vector<std::string> seedWorkingFolder(const fs::path& shipped, const fs::path& target,
                                           const std::string& programFolder) {
    const std::vector<std::string> names = listEntries(shipped, EntryKind::File);
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec) {
        throw errnoFailure(ec.value());
    }
    std::vector<std::string> placed;
    for (const std::string& name : names) {
        std::error_code exists;
        if (fs::symlink_status(target / name, exists).type() != fs::file_type::not_found) {
            continue;
        }
        std::string bytes = readWhole(shipped / name);
        if (name == kSettingsFileName) {
            bytes = settingsForFolder(bytes, programFolder);
        }
        if (writeNewFile(target / name, bytes)) {
            placed.push_back(name);
        }
    }
    seedSamples(shipped / kSamplesFolder, target / kSamplesFolder, placed);
    return placed;
}

} // namespace zentrova::platform
