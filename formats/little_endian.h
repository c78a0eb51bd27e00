#pragma once
// Little-endian integers appended to and read from byte strings, as RIFF and ZIP
// hold them.

#include <cstdint>
#include <string>
#include <string_view>

namespace zentrova::formats {

inline void putLittle(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// `bytes` bytes at `at`; the caller has made sure they are there.
inline std::uint32_t getLittle(std::string_view in, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

} // namespace zentrova::formats
