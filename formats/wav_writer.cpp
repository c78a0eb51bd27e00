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

std::string header(WavEncoding encoding, int channels, std::uint32_t rate, std::uint64_t dataSize) {
    if (channels < 1 || channels > 0xFFFF || rate == 0) {
        throw std::invalid_argument("a WAV file needs at least one channel and a rate above 0");
    }
    const bool isFloat = encoding == WavEncoding::Float32;
    const std::uint64_t fmtSize = isFloat ? 18 : 16; // float carries an empty extension
    const std::uint64_t riffSize = 4 + 8 + fmtSize + 8 + dataSize + (dataSize & 1);
    if (riffSize > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("the samples are too many for one WAV file");
    }
    const int frameBytes = channels * bitsOf(encoding) / 8;
    std::string out = "RIFF";
    putLittle(out, riffSize, 4);
    out += "WAVEfmt ";
    putLittle(out, fmtSize, 4);
    putLittle(out, isFloat ? kFormatFloat : kFormatPcm, 2);
    putLittle(out, static_cast<std::uint64_t>(channels), 2);
    putLittle(out, rate, 4);
    putLittle(out, std::uint64_t(rate) * std::uint64_t(frameBytes), 4);
    putLittle(out, static_cast<std::uint64_t>(frameBytes), 2);
    putLittle(out, static_cast<std::uint64_t>(bitsOf(encoding)), 2);
    if (isFloat) {
        putLittle(out, 0, 2);
    }
    out += "data";
    putLittle(out, dataSize, 4);
    return out;
}

void putSample(std::string& out, WavEncoding encoding, double x) {
    if (encoding == WavEncoding::Float32) {
        putLittle(out, std::bit_cast<std::uint32_t>(static_cast<float>(x)), 4);
        return;
    }
    const int bits = bitsOf(encoding);
    const double top = std::ldexp(1.0, bits - 1);
    const double q = std::isnan(x) ? 0.0 : std::clamp(std::floor(x * top), -top, top - 1);
    const auto value = static_cast<std::int64_t>(q);
    if (encoding == WavEncoding::Unsigned8) {
        out += static_cast<char>(value + 128);
        return;
    }
    putLittle(out, static_cast<std::uint64_t>(value), bits / 8);
}

} // namespace

std::string wavFile(WavEncoding encoding, int channels, std::uint32_t rate,
                    std::span<const double> interleaved) {
    if (channels < 1 || interleaved.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("the samples are not a whole number of frames");
    }
    const std::uint64_t dataSize = interleaved.size() * std::uint64_t(bitsOf(encoding) / 8);
    std::string out = header(encoding, channels, rate, dataSize);
    out.reserve(out.size() + dataSize + 1);
    for (const double x : interleaved) {
        putSample(out, encoding, x);
    }
    if (dataSize & 1) {
        out += '\0';
    }
    return out;
}

std::string eightBitWav(std::span<const unsigned char> samples, std::uint32_t rate) {
    std::string out = header(WavEncoding::Unsigned8, 1, rate, samples.size());
    out.append(reinterpret_cast<const char*>(samples.data()), samples.size());
    if (samples.size() & 1) {
        out += '\0';
    }
    return out;
}

} // namespace zentrova::formats
