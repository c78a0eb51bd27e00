#pragma once
// What a WAV file's header says about its samples.

#include <cstdint>

namespace zentrova::formats {

enum class WavEncoding {
    Unsigned8, // 8-bit PCM, 128 the middle
    Signed16,  // 16-bit PCM, two's complement
    Signed24,  // 24-bit PCM, two's complement, three bytes
    Float32,   // IEEE 754 single, full scale -1.0 to 1.0
};

struct WavInfo {
    WavEncoding encoding = WavEncoding::Unsigned8;
    int channels = 1;
    std::uint32_t rate = 0; // frames a second
    int bits = 8;
    int frameBytes = 1;          // one sample of every channel
    std::int64_t dataOffset = 0; // where the data chunk's samples start
    std::int64_t frames = 0;     // whole frames in the data chunk
};

int bitsOf(WavEncoding encoding);

} // namespace zentrova::formats
