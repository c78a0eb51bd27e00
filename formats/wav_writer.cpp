#include "formats/wav_writer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "formats/little_endian.h"

namespace zentrova::formats {

namespace {

constexpr int kFormatPcm = 1;
constexpr int kFormatFloat = 3;

std::uint64_t dataBytes(WavEncoding encoding, int channels, std::uint64_t frames) {
    return frames * std::uint64_t(channels) * std::uint64_t(bitsOf(encoding) / 8);
}

} // namespace

std::string wavHeader(WavEncoding encoding, int channels, std::uint32_t rate,
                      std::uint64_t frames) {
    if (channels < 1 || channels > 0xFFFF || rate == 0) {
        throw std::invalid_argument("a WAV file needs at least one channel and a rate above 0");
    }
    const bool floating = isFloat(encoding);
    const std::uint64_t fmtSize = floating ? 18 : 16; // float carries an empty extension
    const int frameBytes = channels * bitsOf(encoding) / 8;
    if (frames > std::numeric_limits<std::uint32_t>::max() / std::uint64_t(frameBytes)) {
        throw std::length_error("the samples are too many for one WAV file");
    }
    const std::uint64_t dataSize = dataBytes(encoding, channels, frames);
    const std::uint64_t riffSize = 4 + 8 + fmtSize + 8 + dataSize + (dataSize & 1);
    if (riffSize > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("the samples are too many for one WAV file");
    }
    std::string out = "RIFF";
    putLittle(out, riffSize, 4);
    out += "WAVEfmt ";
    putLittle(out, fmtSize, 4);
    putLittle(out, floating ? kFormatFloat : kFormatPcm, 2);
    putLittle(out, static_cast<std::uint64_t>(channels), 2);
    putLittle(out, rate, 4);
    putLittle(out, std::uint64_t(rate) * std::uint64_t(frameBytes), 4);
    putLittle(out, static_cast<std::uint64_t>(frameBytes), 2);
    putLittle(out, static_cast<std::uint64_t>(bitsOf(encoding)), 2);
    if (floating) {
        putLittle(out, 0, 2);
    }
    out += "data";
    putLittle(out, dataSize, 4);
    return out;
}

void appendWavSamples(std::string& out, WavEncoding encoding, std::span<const double> values) {
    if (encoding == WavEncoding::Float32) {
        for (const double x : values) {
            putLittle(out, std::bit_cast<std::uint32_t>(static_cast<float>(x)), 4);
        }
        return;
    }
    if (encoding == WavEncoding::Float64) {
        for (const double x : values) {
            putLittle(out, std::bit_cast<std::uint64_t>(x), 8);
        }
        return;
    }
    const int bits = bitsOf(encoding);
    const double top = std::ldexp(1.0, bits - 1);
    for (const double x : values) {
        const double q = std::isnan(x) ? 0.0 : std::clamp(std::nearbyint(x), -top, top - 1);
        const auto value = static_cast<std::int64_t>(q);
        if (encoding == WavEncoding::Unsigned8) {
            out += static_cast<char>(value + 128);
        } else {
            putLittle(out, static_cast<std::uint64_t>(value), bits / 8);
        }
    }
}

std::string wavPadding(WavEncoding encoding, int channels, std::uint64_t frames) {
    return (dataBytes(encoding, channels, frames) & 1) != 0 ? std::string(1, '\0') : std::string();
}

} // namespace zentrova::formats
