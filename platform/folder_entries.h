#pragma once
// Reading one host folder the way the program sees it: names matched without regard
// to letter case, hidden entries left out, listings in the order the lists show.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zentrova::platform {

enum class EntryKind { Folder, File };

// The stored name of the entry of `folder` of the given kind that `name` names: the
// entry spelt exactly so when there is one, else the first in byte order of those
// whose names differ from it in letter case only. Links count as what they point to.
std::optional<std::string> findEntry(const std::filesystem::path& folder, const std::string& name,
                                     EntryKind kind);

// The names of the entries of `folder` of the given kind that `wanted` accepts (every
// one when it is empty), sorted by listingBefore(). Hidden entries (names beginning
// with a dot) and names that the program's paths cannot hold (with a backslash) are
// left out. Throws Failure when the folder cannot be read.
std::vector<std::string> listEntries(const std::filesystem::path& folder, EntryKind kind,
                                     const std::function<bool(const std::string&)>& wanted = {});

// Listing order: alphabetical without regard to letter case, then by byte order.
bool listingBefore(const std::string& a, const std::string& b);

} // namespace zentrova::platform
