#pragma once
// WAV files made for the tests from full-scale values (-1 <= x < 1): each quantised for
// its encoding as floor(x * 2^(bits-1)) within the encoding's range, floats kept as
// they are, through the program's own writer.
//
// Example:
//     const std::string file = wavFile(WavEncoding::Signed16, 2, 8000, interleaved);

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/wav_writer.h"

namespace zentrova::formats {

inline std::string wavFile(WavEncoding encoding, int channels, std::uint32_t rate,
                           std::span<const double> interleaved) {
    if (channels < 1 || interleaved.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("the samples are not a whole number of frames");
    }
    const std::uint64_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    std::string out = wavHeader(encoding, channels, rate, frames);
    std::vector<double> values(interleaved.begin(), interleaved.end());
    if (!isFloat(encoding)) {
        const double top = std::ldexp(1.0, bitsOf(encoding) - 1);
        for (double& x : values) {
            x = std::isnan(x) ? 0.0 : std::clamp(std::floor(x * top), -top, top - 1);
        }
    }
    appendWavSamples(out, encoding, values);
    return out + wavPadding(encoding, channels, frames);
}

inline std::string wavFile(WavEncoding encoding, int channels, std::uint32_t rate,
                           const std::vector<double>& interleaved) {
    return wavFile(encoding, channels, rate, std::span<const double>(interleaved));
}

} // namespace zentrova::formats
