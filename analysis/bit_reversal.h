#pragma once
// Bit-reversed order of block numbers, worked out at compile time.

#include <array>
#include <cstdint>

namespace zentrova::analysis {

inline constexpr int kReversalBits = 9; // up to 512 blocks of four: N = 2048

inline constexpr std::array<std::uint16_t, 1 << kReversalBits> kReversed9 = [] {
    std::array<std::uint16_t, 1 << kReversalBits> table{};
    for (int x = 0; x < (1 << kReversalBits); ++x) {
        int r = 0;
        for (int bit = 0; bit < kReversalBits; ++bit) {
            r |= ((x >> bit) & 1) << (kReversalBits - 1 - bit);
        }
        table[x] = static_cast<std::uint16_t>(r);
    }
    return table;
}();

// x with its lowest `bits` bits in reverse order; x < 2^bits, bits <= 9.
constexpr int reverseBits(int x, int bits) {
    return kReversed9[x] >> (kReversalBits - bits);
}

} // namespace zentrova::analysis
