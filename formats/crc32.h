#pragma once
// The CRC-32 of ZIP entries (polynomial 0xEDB88320, reflected, starting and ending
// inverted): crc32("123456789") == 0xCBF43926.

#include <cstdint>
#include <string_view>

namespace zentrova::formats {

std::uint32_t crc32(std::string_view bytes);

} // namespace zentrova::formats
