#include "formats/zip_writer.h"

#include <limits>
#include <stdexcept>

#include "formats/crc32.h"
#include "formats/little_endian.h"

namespace zentrova::formats {

namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndOfCentral = 0x06054b50;
constexpr int kVersion = 20;           // 2.0: stored entries, folders
constexpr int kDosTime = 0;            // 00:00:00
constexpr int kDosDate = (1 << 5) | 1; // 1980-01-01
constexpr std::uint64_t kMost = std::numeric_limits<std::uint32_t>::max();

// The fields local and central headers share: version needed to extract, flags,
// method (stored), time, date, CRC-32, compressed and uncompressed size, name length
// and extra length (none).
void putShared(std::string& out, std::uint32_t crc, std::uint32_t size, std::size_t nameLength) {
    putLittle(out, kVersion, 2);
    putLittle(out, 0, 2);
    putLittle(out, 0, 2);
    putLittle(out, kDosTime, 2);
    putLittle(out, kDosDate, 2);
    putLittle(out, crc, 4);
    putLittle(out, size, 4);
    putLittle(out, size, 4);
    putLittle(out, nameLength, 2);
    putLittle(out, 0, 2);
}

} // namespace

void ZipWriter::add(std::string_view name, std::string_view data) {
    if (entries_.size() == 0xFFFF || name.size() > 0xFFFF ||
        bytes_.size() + 30 + name.size() + data.size() > kMost) {
        throw std::length_error(
            "the archive would be too large for ZIP without its 64-bit extension");
    }
    Entry e{std::string(name), crc32(data), static_cast<std::uint32_t>(data.size()),
            static_cast<std::uint32_t>(bytes_.size())};
    putLittle(bytes_, kLocalHeader, 4);
    putShared(bytes_, e.crc, e.size, e.name.size());
    bytes_ += e.name;
    bytes_ += data;
    entries_.push_back(std::move(e));
}

std::string ZipWriter::finish() {
    std::string out = std::move(bytes_);
    const std::uint64_t directoryStart = out.size();
    for (const Entry& e : entries_) {
        putLittle(out, kCentralHeader, 4);
        putLittle(out, kVersion, 2); // made by: MS-DOS attributes, version 2.0
        putShared(out, e.crc, e.size, e.name.size());
        putLittle(out, 0, 2); // comment length
        putLittle(out, 0, 2); // disk number
        putLittle(out, 0, 2); // internal attributes
        putLittle(out, 0, 4); // external attributes
        putLittle(out, e.offset, 4);
        out += e.name;
    }
    const std::uint64_t directorySize = out.size() - directoryStart;
    if (out.size() + 22 > kMost) {
        throw std::length_error(
            "the archive would be too large for ZIP without its 64-bit extension");
    }
    putLittle(out, kEndOfCentral, 4);
    putLittle(out, 0, 2); // this disk
    putLittle(out, 0, 2); // disk of the directory
    putLittle(out, entries_.size(), 2);
    putLittle(out, entries_.size(), 2);
    putLittle(out, directorySize, 4);
    putLittle(out, directoryStart, 4);
    putLittle(out, 0, 2); // comment length
    entries_.clear();
    bytes_.clear();
    return out;
}

} // namespace zentrova::formats
