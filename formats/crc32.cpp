#include "formats/crc32.h"

#include <array>

namespace zentrova::formats {

namespace {

constexpr std::array<std::uint32_t, 256> makeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

constexpr auto kTable = makeTable();

} // namespace

void Crc32::add(std::string_view bytes) {
    std::uint32_t c = state_;
    for (const char b : bytes) {
        c = kTable[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
    }
    state_ = c;
}

std::uint32_t crc32(std::string_view bytes) {
    Crc32 crc;
    crc.add(bytes);
    return crc.value();
}

} // namespace zentrova::formats
