/*
 * Keeps a table of drive letters and host roots, and looks drives up by letter or by host path.
 * The constructor checks, normalizes and sorts the entries, and host() goes through it as well.
 * Roots are tidied on the way in because owner() compares them name by name with a host path. The
 * pointers that find() and owner() return point into the map's own vector, so they must not
 * outlive the map.
 */
#include "platform/drive_map.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/mount_table.h"

namespace zentrova::platform {

namespace {

char upper(char c) {
    // The cast matters because toupper() is undefined for negative values, which a plain char
    // above 127 can have.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::filesystem::path tidy(const std::filesystem::path& root) {
    auto out = root.lexically_normal();
    if (out.has_filename() || out == out.root_path()) {
        return out;
    }
    return out.parent_path(); // "/media/usb/" ends in an empty name
}

// Whether `inner` lies in `outer` or is it, comparing whole names.
bool holds(const std::filesystem::path& outer, const std::filesystem::path& inner) {
    // Comparing whole names keeps "/media/usb" from holding "/media/usb2", which a plain text
    // prefix test would accept.
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (o->empty()) {
            continue; // a trailing separator
        }
        if (i == inner.end() || *o != *i) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string driveDesignation(char letter, const std::filesystem::path& root) {
    const auto tidied = tidy(root);
    const std::string name = tidied.has_filename() ? tidied.filename().string() : "/";
    return std::string{lower(letter), ':'} + " [" + name + "]";
}

DriveMap DriveMap::host() {
    std::vector<std::pair<char, std::filesystem::path>> drives{{'C', "/"}};
    char next = 'D';
    for (const std::string& mountPoint : hostVolumeMountPoints()) {
        if (next > 'Z') {
            break;
        }
        drives.emplace_back(next++, mountPoint);
    }
    return DriveMap(drives);
}

DriveMap::DriveMap(const std::vector<std::pair<char, std::filesystem::path>>& drives) {
    for (const auto& [letter, root] : drives) {
        if (!std::isalpha(static_cast<unsigned char>(letter))) {
            throw std::invalid_argument("a drive letter must be a letter");
        }
        // The table is not sorted yet at this point, which find() allows because it goes through
        // it entry by entry. It ignores case, so 'c' after 'C' counts as given twice.
        if (find(letter) != nullptr) {
            throw std::invalid_argument("drive letter given twice");
        }
        drives_.push_back({upper(letter), tidy(root), driveDesignation(letter, root)});
    }
    std::sort(drives_.begin(), drives_.end(),
              [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
}

const Drive* DriveMap::find(char letter) const {
    for (const Drive& d : drives_) {
        if (d.letter == upper(letter)) {
            return &d;
        }
    }
    return nullptr;
}

const Drive* DriveMap::owner(const std::filesystem::path& hostPath) const {
    const Drive* best = nullptr;
    std::size_t bestDepth = 0;
    for (const Drive& d : drives_) {
        // The depth counts path elements, the root slash included: "/" has 1 and "/media/usb" has
        // 3, so a file on that volume goes to its own drive and not to C:.
        const auto depth = static_cast<std::size_t>(std::distance(d.root.begin(), d.root.end()));
        if (holds(d.root, hostPath) && (best == nullptr || depth > bestDepth)) {
            best = &d;
            bestDepth = depth;
        }
    }
    return best;
}

} // namespace zentrova::platform
