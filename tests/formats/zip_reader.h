#pragma once
// A reader of stored ZIP entries for the tests, written from the ZIP layout: the end
// record, then each central directory entry checked against its local header, its
// CRC-32 and its data.

#include <string>
#include <utility>
#include <vector>

namespace zentrova::formats {

// The entries in directory order as (name, data). Fails the running test (and returns
// what it read so far) on anything that does not hold together.
std::vector<std::pair<std::string, std::string>> storedZipEntries(const std::string& zip);

} // namespace zentrova::formats
