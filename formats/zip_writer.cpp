#include "formats/zip_writer.h"

#include <limits>
#include <stdexcept>

#include "formats/little_endian.h"

namespace zentrova::formats {

namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kDataDescriptor = 0x08074b50;
constexpr std::uint32_t kEndOfCentral = 0x06054b50;
constexpr int kVersion = 20;           // 2.0: stored entries, folders, data descriptors
constexpr int kDescribedFlag = 1 << 3; // CRC and sizes in a data descriptor
constexpr int kDosTime = 0;            // 00:00:00
constexpr int kDosDate = (1 << 5) | 1; // 1980-01-01
constexpr std::uint64_t kMost = std::numeric_limits<std::uint32_t>::max();

[[noreturn]] void tooLarge() {
    throw std::length_error("the archive would be too large for ZIP without its 64-bit extension");
}

// The fields local and central headers share: version needed to extract, flags,
// method (stored), time, date, CRC-32, compressed and uncompressed size, name length
// and extra length (none). A local header whose entry is described after its data
// holds zeros for the CRC and sizes.
void putShared(std::string& out, int flags, std::uint32_t crc, std::uint32_t size,
               std::size_t nameLength) {
    putLittle(out, kVersion, 2);
    putLittle(out, static_cast<std::uint64_t>(flags), 2);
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

void ZipWriter::put(std::string_view bytes) {
    out_(bytes);
    written_ += bytes.size();
}

void ZipWriter::startEntry(std::string_view name, std::uint64_t size, bool described) {
    if (open_) {
        throw std::logic_error("a ZIP entry is still being written");
    }
    const std::uint64_t descriptor = described ? 16 : 0;
    if (entries_.size() == 0xFFFF || name.size() > 0xFFFF ||
        written_ + 30 + name.size() + size + descriptor > kMost) {
        tooLarge();
    }
    entries_.push_back({std::string(name), 0, static_cast<std::uint32_t>(size),
                        static_cast<std::uint32_t>(written_), described});
}

void ZipWriter::add(std::string_view name, std::string_view data) {
    startEntry(name, data.size(), false);
    Entry& e = entries_.back();
    e.crc = crc32(data);
    std::string header;
    putLittle(header, kLocalHeader, 4);
    putShared(header, 0, e.crc, e.size, e.name.size());
    header += e.name;
    put(header);
    put(data);
}

void ZipWriter::begin(std::string_view name, std::uint64_t size) {
    startEntry(name, size, true);
    const Entry& e = entries_.back();
    std::string header;
    putLittle(header, kLocalHeader, 4);
    putShared(header, kDescribedFlag, 0, 0, e.name.size());
    header += e.name;
    put(header);
    open_ = true;
    passed_ = 0;
    crc_ = Crc32();
}

void ZipWriter::append(std::string_view piece) {
    if (!open_ || passed_ + piece.size() > entries_.back().size) {
        throw std::logic_error("more bytes than the ZIP entry was begun with");
    }
    crc_.add(piece);
    passed_ += piece.size();
    put(piece);
}

void ZipWriter::end() {
    if (!open_ || passed_ != entries_.back().size) {
        throw std::logic_error("fewer bytes than the ZIP entry was begun with");
    }
    Entry& e = entries_.back();
    e.crc = crc_.value();
    std::string descriptor;
    putLittle(descriptor, kDataDescriptor, 4);
    putLittle(descriptor, e.crc, 4);
    putLittle(descriptor, e.size, 4);
    putLittle(descriptor, e.size, 4);
    put(descriptor);
    open_ = false;
}

void ZipWriter::finish() {
    if (open_) {
        throw std::logic_error("a ZIP entry is still being written");
    }
    const std::uint64_t directoryStart = written_;
    std::string out;
    for (const Entry& e : entries_) {
        putLittle(out, kCentralHeader, 4);
        putLittle(out, kVersion, 2); // made by: MS-DOS attributes, version 2.0
        putShared(out, e.described ? kDescribedFlag : 0, e.crc, e.size, e.name.size());
        putLittle(out, 0, 2); // comment length
        putLittle(out, 0, 2); // disk number
        putLittle(out, 0, 2); // internal attributes
        putLittle(out, 0, 4); // external attributes
        putLittle(out, e.offset, 4);
        out += e.name;
    }
    const std::uint64_t directorySize = out.size();
    if (directoryStart + directorySize + 22 > kMost) {
        tooLarge();
    }
    putLittle(out, kEndOfCentral, 4);
    putLittle(out, 0, 2); // this disk
    putLittle(out, 0, 2); // disk of the directory
    putLittle(out, entries_.size(), 2);
    putLittle(out, entries_.size(), 2);
    putLittle(out, directorySize, 4);
    putLittle(out, directoryStart, 4);
    putLittle(out, 0, 2); // comment length
    put(out);
    entries_.clear();
}

} // namespace zentrova::formats
