#pragma once
// The CRC-32 of ZIP entries (polynomial 0xEDB88320, reflected, starting and ending
// inverted): crc32("123456789") == 0xCBF43926. Crc32 takes the bytes in pieces: the
// same value whatever the pieces.

#include <cstdint>
#include <string_view>

namespace zentrova::formats {

class Crc32 {
public:
    void add(std::string_view bytes);
    std::uint32_t value() const { return state_ ^ 0xFFFFFFFFu; }

private:
    std::uint32_t state_ = 0xFFFFFFFFu;
};

std::uint32_t crc32(std::string_view bytes);

} // namespace zentrova::formats
