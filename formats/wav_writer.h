#pragma once
// Writing a WAV file: a RIFF WAVE header (fmt chunk of 16 bytes, or 18 for float)
// and one data chunk.
//
// Example:
//     std::string bytes = eightBitWav(samples, 1150000);

#include <cstdint>
#include <span>
#include <string>

#include "formats/wav_format.h"

namespace zentrova::formats {

// Interleaved samples of full scale -1 <= x < 1, each quantised for the encoding as
// floor(x * 2^(bits-1)), within the encoding's range (and offset by 128 for 8 bits);
// floats are kept as they are. Throws std::length_error when the data passes the
// 4 GiB that a RIFF size can count, std::invalid_argument for no channels, a rate of
// 0 or a sample count that is not a whole number of frames.
std::string wavFile(WavEncoding encoding, int channels, std::uint32_t rate,
                    std::span<const double> interleaved);

// 8-bit unsigned PCM, one channel: the samples as they are.
std::string eightBitWav(std::span<const unsigned char> samples, std::uint32_t rate);

} // namespace zentrova::formats
