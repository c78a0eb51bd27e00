#include "formats/wav_reader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "formats/little_endian.h"
#include "toolkit/failure.h"

namespace zentrova::formats {

namespace {

constexpr int kFormatPcm = 1;
constexpr int kFormatFloat = 3;
constexpr int kFormatExtensible = 0xFFFE;
// A file with more chunks than this before its samples is not a recording.
constexpr int kMostChunks = 4096;

[[noreturn]] void refuse(const std::string& why) {
    throw toolkit::Failure(toolkit::failure_codes::InvalidFileFormat,
                           "Not a readable WAV file: " + why);
}

std::string chunkName(std::string_view id) {
    std::string name;
    for (const char ch : id) {
        name += (ch >= 0x20 && ch < 0x7F) ? ch : '?';
    }
    return "\"" + name + "\"";
}

struct Format {
    WavEncoding encoding;
    int channels;
    std::uint32_t rate;
    int frameBytes;
};

WavEncoding encodingOf(int tag, int bits) {
    if (tag == kFormatPcm && bits == 8) {
        return WavEncoding::Unsigned8;
    }
    if (tag == kFormatPcm && bits == 16) {
        return WavEncoding::Signed16;
    }
    if (tag == kFormatPcm && bits == 24) {
        return WavEncoding::Signed24;
    }
    if (tag == kFormatFloat && bits == 32) {
        return WavEncoding::Float32;
    }
    if (tag == kFormatPcm || tag == kFormatFloat) {
        refuse(std::to_string(bits) + "-bit " + (tag == kFormatPcm ? "PCM" : "float") +
               " samples (8-, 16- and 24-bit PCM and 32-bit float are read)");
    }
    refuse("encoding " + std::to_string(tag) + " is neither PCM nor float");
}

Format parseFormat(std::string_view fmt) {
    if (fmt.size() < 16) {
        refuse("its fmt chunk holds " + std::to_string(fmt.size()) + " bytes, fewer than 16");
    }
    int tag = static_cast<int>(getLittle(fmt, 0, 2));
    const int channels = static_cast<int>(getLittle(fmt, 2, 2));
    const std::uint32_t rate = getLittle(fmt, 4, 4);
    const std::uint32_t byteRate = getLittle(fmt, 8, 4);
    const int blockAlign = static_cast<int>(getLittle(fmt, 12, 2));
    const int bits = static_cast<int>(getLittle(fmt, 14, 2));
    if (tag == kFormatExtensible) {
        if (fmt.size() < 40) {
            refuse("its extensible fmt chunk holds " + std::to_string(fmt.size()) +
                   " bytes, fewer than 40");
        }
        tag = static_cast<int>(getLittle(fmt, 24, 2)); // the sub-format GUID's first field
    }
    const WavEncoding encoding = encodingOf(tag, bits);
    if (channels == 0) {
        refuse("its header gives no channels");
    }
    if (rate == 0) {
        refuse("its header gives a sample rate of 0");
    }
    if (blockAlign != channels * (bits / 8)) {
        refuse("its header gives frames of " + std::to_string(blockAlign) + " bytes, but " +
               std::to_string(channels) + " channel(s) of " + std::to_string(bits) + " bits take " +
               std::to_string(channels * (bits / 8)));
    }
    if (byteRate != std::uint64_t(rate) * std::uint64_t(blockAlign)) {
        refuse("its header gives " + std::to_string(byteRate) + " bytes a second, but " +
               std::to_string(rate) + " frames a second of " + std::to_string(blockAlign) +
               " bytes take " + std::to_string(std::uint64_t(rate) * std::uint64_t(blockAlign)));
    }
    return {encoding, channels, rate, blockAlign};
}

struct Chunk {
    std::string id;
    std::int64_t start; // of its contents
    std::int64_t size;
};

} // namespace

int bitsOf(WavEncoding encoding) {
    switch (encoding) {
    case WavEncoding::Unsigned8:
        return 8;
    case WavEncoding::Signed16:
        return 16;
    case WavEncoding::Signed24:
        return 24;
    case WavEncoding::Float32:
        break;
    }
    return 32;
}

WavInfo readWavInfo(std::int64_t length, const ReadAt& read) {
    if (length < 12) {
        refuse("it holds " + std::to_string(length) + " bytes, fewer than a RIFF header");
    }
    const std::string riff = read(0, 12);
    if (riff.compare(0, 4, "RIFF") != 0 || riff.compare(8, 4, "WAVE") != 0) {
        refuse("it does not start with a RIFF WAVE header");
    }
    const std::int64_t end = 8 + std::int64_t(getLittle(riff, 4, 4));
    if (end > length) {
        refuse("its header says " + std::to_string(end) + " bytes, the file holds " +
               std::to_string(length));
    }
    std::optional<Format> format;
    std::optional<Chunk> data;
    std::int64_t at = 12;
    for (int count = 0; at + 8 <= end && !(format && data); ++count) {
        if (count == kMostChunks) {
            refuse("more than " + std::to_string(kMostChunks) + " chunks before its samples");
        }
        const std::string head = read(at, 8);
        const Chunk chunk{head.substr(0, 4), at + 8, std::int64_t(getLittle(head, 4, 4))};
        if (chunk.start + chunk.size > end) {
            refuse("its " + chunkName(chunk.id) + " chunk says " + std::to_string(chunk.size) +
                   " bytes, " + std::to_string(end - chunk.start) + " follow");
        }
        if (chunk.id == "fmt " && !format) {
            const auto size = static_cast<std::size_t>(std::min<std::int64_t>(chunk.size, 40));
            format = parseFormat(read(chunk.start, size));
        } else if (chunk.id == "data" && !data) {
            data = chunk;
        }
        at = chunk.start + chunk.size + (chunk.size & 1); // chunks are padded to even sizes
    }
    if (!format) {
        refuse("it has no fmt chunk");
    }
    if (!data) {
        refuse("it has no data chunk");
    }
    if (data->size % format->frameBytes != 0) {
        refuse("its data chunk of " + std::to_string(data->size) +
               " bytes is not a whole number of " + std::to_string(format->frameBytes) +
               "-byte frames");
    }
    return {format->encoding,
            format->channels,
            format->rate,
            bitsOf(format->encoding),
            format->frameBytes,
            data->start,
            data->size / format->frameBytes};
}

std::int64_t framesOffset(const WavInfo& info, std::int64_t frame) {
    return info.dataOffset + frame * info.frameBytes;
}

unsigned char eightBitOf(double fullScale) {
    if (std::isnan(fullScale)) {
        return 128;
    }
    const double value = std::floor(fullScale * 128.0) + 128.0;
    return static_cast<unsigned char>(std::clamp(value, 0.0, 255.0));
}

std::vector<unsigned char> eightBitSamples(const WavInfo& info, std::string_view frames,
                                           int channel) {
    if (channel < 0 || channel >= info.channels) {
        throw std::invalid_argument("channel " + std::to_string(channel + 1) + " of " +
                                    std::to_string(info.channels));
    }
    const std::size_t count = frames.size() / static_cast<std::size_t>(info.frameBytes);
    const std::size_t sampleBytes = static_cast<std::size_t>(info.bits / 8);
    std::vector<unsigned char> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = i * static_cast<std::size_t>(info.frameBytes) +
                               static_cast<std::size_t>(channel) * sampleBytes;
        switch (info.encoding) {
        case WavEncoding::Unsigned8:
            out[i] = static_cast<unsigned char>(frames[at]);
            break;
        case WavEncoding::Signed16:
        case WavEncoding::Signed24:
            // The top byte of a two's complement sample, its sign bit flipped.
            out[i] = static_cast<unsigned char>(frames[at + sampleBytes - 1] ^ 0x80);
            break;
        case WavEncoding::Float32:
            out[i] = eightBitOf(std::bit_cast<float>(getLittle(frames, at, 4)));
            break;
        }
    }
    return out;
}

} // namespace zentrova::formats
