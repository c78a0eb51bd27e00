#pragma once
// What a WAV file's header says about its samples.

#include <cstdint>

namespace zentrova::formats {

enum class WavEncoding {
    Unsigned8, // 8-bit PCM, 128 the middle
    Signed16,  // 16-bit PCM, two's complement
    Signed24,  // 24-bit PCM, two's complement, three bytes
    Signed32,  // 32-bit PCM, two's complement
    Float32,   // IEEE 754 single, full scale -1.0 to 1.0
    Float64,   // IEEE 754 double, full scale -1.0 to 1.0
};

struct WavInfo {
    WavEncoding encoding = WavEncoding::Unsigned8;
    int channels = 1;
    std::uint32_t rate = 0; // frames a second
    int bits = 8;
    int frameBytes = 1;          // one sample of every channel
    std::int64_t dataOffset = 0; // where the data chunk's samples start
    std::int64_t frames = 0;     // whole frames in the data chunk
    // The data chunk's size as the header gives it. When that size is a placeholder a
    // recorder left (0, 0xFFFFFFFF, 0x7FFFF000) or runs past the end of the file, the
    // samples are taken to the end of the file in whole frames, and dataToEnd says so.
    std::int64_t declaredDataBytes = 0;
    bool dataToEnd = false;
};

int bitsOf(WavEncoding encoding);
bool isFloat(WavEncoding encoding);

} // namespace zentrova::formats
