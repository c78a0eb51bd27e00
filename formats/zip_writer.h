#pragma once
// A ZIP archive of stored (uncompressed) entries, each with its CRC-32, written in order
// to a sink as it is made: local headers and data in the order added, then the central
// directory. An entry whose data comes in pieces (begin, append..., end) has its size
// given beforehand and its CRC-32 counted as the pieces pass, in a data descriptor
// after its data; nothing holds more than one piece. Entries carry a fixed time stamp
// (1 January 1980), so the same entries give the same bytes.
//
// Example:
//     ZipWriter zip(out);
//     zip.add("version", "2");
//     zip.begin("data", size);
//     zip.append(piece); // until `size` bytes have passed
//     zip.end();
//     zip.finish();

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/crc32.h"
#include "toolkit/file_writer.h"

namespace zentrova::formats {

class ZipWriter {
public:
    explicit ZipWriter(toolkit::ByteSink out) : out_(std::move(out)) {}

    // Throw std::length_error when the archive would pass 4 GiB or 65535 entries, the
    // limits of the format without its 64-bit extension.
    void add(std::string_view name, std::string_view data);
    void begin(std::string_view name, std::uint64_t size);
    void append(std::string_view piece);
    // Throws std::logic_error when the pieces did not add up to the size begun with.
    void end();
    // The central directory and its end record.
    void finish();

private:
    struct Entry {
        std::string name;
        std::uint32_t crc = 0;
        std::uint32_t size = 0;
        std::uint32_t offset = 0;
        bool described = false; // CRC and size in a data descriptor after the data
    };
    void put(std::string_view bytes);
    void startEntry(std::string_view name, std::uint64_t size, bool described);

    toolkit::ByteSink out_;
    std::uint64_t written_ = 0;
    std::vector<Entry> entries_;
    bool open_ = false;
    std::uint64_t passed_ = 0;
    Crc32 crc_;
};

} // namespace zentrova::formats
