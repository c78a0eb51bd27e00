#include "tests/formats/zip_reader.h"

#include <gtest/gtest.h>

#include "formats/crc32.h"
#include "formats/little_endian.h"

namespace zentrova::formats {

std::vector<std::pair<std::string, std::string>> storedZipEntries(const std::string& zip) {
    std::vector<std::pair<std::string, std::string>> entries;
    if (zip.size() < 22) {
        ADD_FAILURE() << "shorter than an end record";
        return entries;
    }
    const std::size_t end = zip.size() - 22; // no archive comment
    EXPECT_EQ(getLittle(zip, end, 4), 0x06054b50u);
    const std::uint32_t count = getLittle(zip, end + 10, 2);
    EXPECT_EQ(getLittle(zip, end + 8, 2), count);
    std::size_t at = getLittle(zip, end + 16, 4);
    EXPECT_EQ(at + getLittle(zip, end + 12, 4), end) << "directory size";
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at + 46 > end || getLittle(zip, at, 4) != 0x02014b50u) {
            ADD_FAILURE() << "central entry " << i;
            return entries;
        }
        EXPECT_EQ(getLittle(zip, at + 10, 2), 0u) << "stored";
        const std::uint32_t centralFlags = getLittle(zip, at + 8, 2);
        const std::uint32_t crc = getLittle(zip, at + 16, 4);
        const std::uint32_t size = getLittle(zip, at + 20, 4);
        EXPECT_EQ(getLittle(zip, at + 24, 4), size);
        const std::size_t nameLength = getLittle(zip, at + 28, 2);
        const std::size_t local = getLittle(zip, at + 42, 4);
        const std::string name = zip.substr(at + 46, nameLength);
        at += 46 + nameLength + getLittle(zip, at + 30, 2) + getLittle(zip, at + 32, 2);
        if (local + 30 > zip.size() || getLittle(zip, local, 4) != 0x04034b50u) {
            ADD_FAILURE() << "local header of " << name;
            return entries;
        }
        const std::uint32_t flags = getLittle(zip, local + 6, 2);
        EXPECT_EQ(centralFlags, flags) << "the same flags";
        const bool described = (flags & 8) != 0;
        // An entry described after its data holds zeros for its CRC and sizes here.
        EXPECT_EQ(getLittle(zip, local + 14, 4), described ? 0 : crc);
        EXPECT_EQ(getLittle(zip, local + 18, 4), described ? 0 : size);
        EXPECT_EQ(getLittle(zip, local + 22, 4), described ? 0 : size);
        EXPECT_EQ(zip.substr(local + 30, getLittle(zip, local + 26, 2)), name);
        const std::size_t dataAt = local + 30 + nameLength + getLittle(zip, local + 28, 2);
        const std::string data = zip.substr(dataAt, size);
        if (described) {
            const std::size_t after = dataAt + size;
            if (after + 16 > zip.size()) {
                ADD_FAILURE() << "data descriptor of " << name;
                return entries;
            }
            EXPECT_EQ(getLittle(zip, after, 4), 0x08074b50u);
            EXPECT_EQ(getLittle(zip, after + 4, 4), crc);
            EXPECT_EQ(getLittle(zip, after + 8, 4), size);
            EXPECT_EQ(getLittle(zip, after + 12, 4), size);
        }
        EXPECT_EQ(data.size(), size) << name;
        EXPECT_EQ(crc32(data), crc) << name;
        entries.emplace_back(name, data);
    }
    return entries;
}

} // namespace zentrova::formats
