/*
 * Finds single entries of a host folder and lists its contents, with letter case folded one byte
 * at a time. The two jobs treat errors differently: findEntry() reports an unreadable folder as
 * nothing found, while listEntries() throws.
 */
#include "platform/folder_entries.h"

#include <algorithm>
#include <cctype>

#include "platform/platform_failure.h"

namespace zentrova::platform {

namespace fs = std::filesystem;

namespace {

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

bool isKind(const fs::path& p, EntryKind kind) {
    std::error_code ec;
    const auto st = fs::status(p, ec);
    // An entry that is missing or cannot be examined counts as not of the kind, so callers need no
    // error path of their own.
    if (ec) {
        return false;
    }
    return kind == EntryKind::Folder ? fs::is_directory(st) : fs::is_regular_file(st);
}

} // namespace

bool listingBefore(const std::string& a, const std::string& b) {
    const auto folded = [](char x, char y) {
        return static_cast<unsigned char>(lower(x)) < static_cast<unsigned char>(lower(y));
    };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded)) {
        return true;
    }
    // Neither name comes first once case is folded, so bytes decide: "README" goes before
    // "Readme". Only identical names tie, which gives the sort a fixed result.
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded)) {
        return false;
    }
    return a < b;
}

std::optional<std::string> findEntry(const fs::path& folder, const std::string& name,
                                     EntryKind kind) {
    // The exact spelling wins, and trying it first also saves reading the whole folder.
    if (isKind(folder / name, kind)) {
        return name;
    }
    std::optional<std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        // Taking the smaller name makes the result independent of the order in which the host
        // returns entries: for "data", "DATA" wins over "Data". The disk is asked last, and just
        // for a name that would replace the current find.
        if (sameIgnoringCase(entry, name) && (!found || entry < *found) &&
            isKind(it->path(), kind)) {
            found = std::move(entry);
        }
    }
    return found;
}

std::vector<std::string> listEntries(const fs::path& folder, EntryKind kind,
                                     const std::function<bool(const std::string&)>& wanted) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (entry.empty() || entry[0] == '.' || entry.find('\\') != std::string::npos ||
            (wanted && !wanted(entry))) {
            continue;
        }
        // The entry's own type tells without another look at the disk, except for links.
        std::error_code typeError;
        // The error goes into a variable of its own, so an entry that vanishes or a link that
        // leads nowhere is left out and does not end the loop through ec.
        const bool ofKind = kind == EntryKind::Folder ? it->is_directory(typeError)
                                                      : it->is_regular_file(typeError);
        if (ofKind) {
            names.push_back(std::move(entry));
        }
    }
    // This catches both a folder that could not be opened, where the loop never ran, and a read
    // that broke off, so a partial list is never returned.
    if (ec) {
        throw errnoFailure(ec.value());
    }
    std::sort(names.begin(), names.end(), listingBefore);
    return names;
}

} // namespace zentrova::platform
