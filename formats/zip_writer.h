#pragma once
// A ZIP archive of stored (uncompressed) entries, each with its CRC-32, built in
// memory: local headers and data in the order added, then the central directory.
// Entries carry a fixed time stamp (1 January 1980), so the same entries give the
// same bytes.
//
// Example:
//     ZipWriter zip;
//     zip.add("version", "2");
//     std::string bytes = zip.finish();

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova::formats {

class ZipWriter {
public:
    // Throws std::length_error when the archive would pass 4 GiB or 65535 entries, the
    // limits of the format without its 64-bit extension.
    void add(std::string_view name, std::string_view data);
    std::string finish();

private:
    struct Entry {
        std::string name;
        std::uint32_t crc = 0;
        std::uint32_t size = 0;
        std::uint32_t offset = 0;
    };
    std::string bytes_;
    std::vector<Entry> entries_;
};

} // namespace zentrova::formats
