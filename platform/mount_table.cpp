/*
 * Picks the volumes that become drives out of a mount table. Each line is cut out, its second
 * field is unescaped, and the resulting path is judged by its first names and its depth.
 * volumeMountPoints() works on any text it is given, and hostVolumeMountPoints() feeds it the
 * host's table. The helpers that split text return views into their argument, so that text must
 * outlive them.
 */
#include "platform/mount_table.h"

#include <algorithm>

#include "platform/whole_file.h"

namespace zentrova::platform {

namespace {

// Undoes the octal escapes (\040 space, \011 tab, \012 line feed, \134 backslash).
std::string unescape(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash without three octal digits after it is copied as it stands.
        const bool octal = field[i] == '\\' && i + 3 < field.size() &&
                           std::all_of(field.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                       field.begin() + static_cast<std::ptrdiff_t>(i) + 4,
                                       [](char c) { return c >= '0' && c <= '7'; });
        if (octal) {
            // For \040 this gives 0 * 64 + 4 * 8 + 0 = 32, a space.
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            // This skips the three digits; the loop's own step passes the backslash.
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The index runs one past the last character so that the end of the text closes the last name.
    // Doubled slashes add no empty names: "/media//usb" gives "media" and "usb".
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (i > start) {
                parts.push_back(path.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return parts;
}

bool isVolumeMountPoint(std::string_view path) {
    if (path.empty() || path[0] != '/') {
        return false;
    }
    const auto parts = splitPath(path);
    if (parts.empty()) {
        return false;
    }
    // The depth tells volumes from the folders that hold them: "/media" alone has one name and is
    // refused, and so is "/mnt/a/b" with three.
    if (parts[0] == "media") {
        return parts.size() == 2 || parts.size() == 3;
    }
    if (parts[0] == "mnt") {
        return parts.size() == 2;
    }
    return parts.size() == 4 && parts[0] == "run" && parts[1] == "media";
}

// The whitespace-separated field of `line` at `index`, or an empty view.
std::string_view field(std::string_view line, int index) {
    constexpr std::string_view kSpace = " \t\r\f\v";
    std::size_t start = line.find_first_not_of(kSpace);
    for (int i = 0; start != std::string_view::npos; ++i) {
        // The min() turns "not found" into the end of the line, so the last field needs no blank
        // after it.
        const std::size_t end = std::min(line.find_first_of(kSpace, start), line.size());
        if (i == index) {
            return line.substr(start, end - start);
        }
        start = line.find_first_not_of(kSpace, end);
    }
    return {};
}

} // namespace

std::vector<std::string> volumeMountPoints(std::string_view mountTable) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < mountTable.size()) {
        const std::size_t end = std::min(mountTable.find('\n', start), mountTable.size());
        const std::string_view line = mountTable.substr(start, end - start);
        start = end + 1;
        const std::string_view mountPoint = field(line, 1);
        if (mountPoint.empty()) {
            continue;
        }
        // Unescaping has to wait until the fields are split, or a space in a volume's name would
        // cut its path short.
        std::string path = unescape(mountPoint);
        if (isVolumeMountPoint(path)) {
            out.push_back(std::move(path));
        }
    }
    // Sorting comes first because unique() drops only neighbouring duplicates. The order also
    // decides the letters, since DriveMap::host() hands them out in sequence.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<std::string> hostVolumeMountPoints() {
    // Without a readable table there are no volumes, and DriveMap::host() is left with C: alone.
    const auto text = readWholeFile("/proc/self/mounts");
    return text ? volumeMountPoints(*text) : std::vector<std::string>{};
}

} // namespace zentrova::platform
