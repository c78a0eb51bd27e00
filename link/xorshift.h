#pragma once
// A small repeatable generator of pseudo-random numbers (xorshift32), for the simulated
// unit's noise and its free-running start points.

#include <cstdint>

namespace zentrova::link {

class Xorshift32 {
public:
    // A seed of 0 would give only zeros; it is taken as 1.
    explicit Xorshift32(std::uint32_t seed) : state_(seed != 0 ? seed : 1) {}

    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

private:
    std::uint32_t state_;
};

} // namespace zentrova::link
