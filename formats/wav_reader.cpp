#include "formats/wav_reader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "formats/little_endian.h"
#include "toolkit/failure.h"

namespace zentrova::formats {

namespace {

constexpr int kFormatPcm = 1;
constexpr int kFormatFloat = 3;
constexpr int kFormatALaw = 6;
constexpr int kFormatMuLaw = 7;
constexpr int kFormatExtensible = 0xFFFE;
// A file with more chunks than this before its samples is not a recording.
constexpr int kMostChunks = 4096;
// Sizes a recorder writes while it does not yet know the size (streaming to a pipe),
// and leaves when it is stopped before it could write the real one.
constexpr std::uint32_t kPlaceholderSizes[] = {0, 0xFFFFFFFF, 0x7FFFF000};
// The sub-format GUID of an extensible header after its first four bytes (which hold
// the format tag): {0000xxxx-0000-0010-8000-00AA00389B71}.
constexpr std::string_view kGuidTail{"\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 12};

[[noreturn]] void refuse(const std::string& why) {
    throw toolkit::Failure(toolkit::failure_codes::InvalidFileFormat,
                           "Not a readable WAV file: " + why);
}

bool isPlaceholder(std::uint32_t size) {
    return std::find(std::begin(kPlaceholderSizes), std::end(kPlaceholderSizes), size) !=
           std::end(kPlaceholderSizes);
}

std::string chunkName(std::string_view id) {
    std::string name;
    for (const char ch : id) {
        name += (ch >= 0x20 && ch < 0x7F) ? ch : '?';
    }
    return "\"" + name + "\"";
}

std::string guidText(std::string_view guid) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Its first three fields are little-endian, the last two bytes in order.
    static constexpr int kOrder[] = {3,  2, 1, 0,  -1, 5,  4,  -1, 7,  6,
                                     -1, 8, 9, -1, 10, 11, 12, 13, 14, 15};
    std::string text = "{";
    for (const int at : kOrder) {
        if (at < 0) {
            text += '-';
            continue;
        }
        const auto byte = static_cast<unsigned char>(guid[static_cast<std::size_t>(at)]);
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
    return text + "}";
}

struct Format {
    WavEncoding encoding;
    int channels;
    std::uint32_t rate;
    int frameBytes;
};

WavEncoding encodingOf(int tag, int bits) {
    if (tag == kFormatMuLaw) {
        refuse("\u03bc-law audio: convert it to PCM, e.g. with sox");
    }
    if (tag == kFormatALaw) {
        refuse("A-law audio: convert it to PCM, e.g. with sox");
    }
    if (tag == kFormatPcm) {
        switch (bits) {
        case 8:
            return WavEncoding::Unsigned8;
        case 16:
            return WavEncoding::Signed16;
        case 24:
            return WavEncoding::Signed24;
        case 32:
            return WavEncoding::Signed32;
        default:
            break;
        }
    }
    if (tag == kFormatFloat && (bits == 32 || bits == 64)) {
        return bits == 32 ? WavEncoding::Float32 : WavEncoding::Float64;
    }
    if (tag == kFormatPcm || tag == kFormatFloat) {
        refuse(std::to_string(bits) + "-bit " + (tag == kFormatPcm ? "PCM" : "float") +
               " samples (8-, 16-, 24- and 32-bit PCM and 32- and 64-bit float are read)");
    }
    refuse("encoding " + std::to_string(tag) + " is neither PCM nor float");
}

// The format tag an extensible header's sub-format GUID stands for; the whole GUID must
// be one of the standard audio sub-formats.
int extensibleTag(std::string_view fmt) {
    const std::string_view guid = fmt.substr(24, 16);
    const std::uint32_t first = getLittle(guid, 0, 4);
    if (guid.substr(4) != kGuidTail || first > 0xFFFF) {
        refuse("its extensible header names sub-format " + guidText(guid) +
               ", neither PCM nor float");
    }
    return static_cast<int>(first);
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
        tag = extensibleTag(fmt);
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

std::int64_t floorToFrames(std::int64_t bytes, int frameBytes) {
    return bytes - bytes % frameBytes;
}

// Sample readers for each encoding: the value at `p` in the source's own units.
template <typename T> T loadLittle(const char* p) {
    T value;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, p, sizeof value);
    } else {
        using U =
            std::conditional_t<sizeof(T) == 8, std::uint64_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint16_t>>;
        U bits = 0;
        for (int i = int(sizeof(T)) - 1; i >= 0; --i) {
            bits = static_cast<U>((bits << 8) | static_cast<unsigned char>(p[i]));
        }
        value = std::bit_cast<T>(bits);
    }
    return value;
}

double valueAt(WavEncoding encoding, const char* p) {
    switch (encoding) {
    case WavEncoding::Unsigned8:
        return static_cast<double>(static_cast<unsigned char>(*p)) - 128.0;
    case WavEncoding::Signed16:
        return loadLittle<std::int16_t>(p);
    case WavEncoding::Signed24: {
        const std::uint32_t u = static_cast<unsigned char>(p[0]) |
                                (std::uint32_t(static_cast<unsigned char>(p[1])) << 8) |
                                (std::uint32_t(static_cast<unsigned char>(p[2])) << 16);
        return static_cast<std::int32_t>(u << 8) >> 8;
    }
    case WavEncoding::Signed32:
        return loadLittle<std::int32_t>(p);
    case WavEncoding::Float32:
        return loadLittle<float>(p);
    case WavEncoding::Float64:
        break;
    }
    return loadLittle<double>(p);
}

template <WavEncoding E>
void valuesOf(const char* first, std::size_t step, std::size_t count, double* out) {
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = valueAt(E, first + i * step);
    }
}

void checkChannel(const WavInfo& info, int channel) {
    if (channel < 0 || channel >= info.channels) {
        throw std::invalid_argument("channel " + std::to_string(channel + 1) + " of " +
                                    std::to_string(info.channels));
    }
}

} // namespace

bool isFloat(WavEncoding encoding) {
    return encoding == WavEncoding::Float32 || encoding == WavEncoding::Float64;
}

int bitsOf(WavEncoding encoding) {
    switch (encoding) {
    case WavEncoding::Unsigned8:
        return 8;
    case WavEncoding::Signed16:
        return 16;
    case WavEncoding::Signed24:
        return 24;
    case WavEncoding::Signed32:
    case WavEncoding::Float32:
        return 32;
    case WavEncoding::Float64:
        break;
    }
    return 64;
}

WavInfo readWavInfo(std::int64_t length, const ReadAt& read) {
    if (length < 12) {
        refuse("it holds " + std::to_string(length) + " bytes, fewer than a RIFF header");
    }
    const std::string riff = read(0, 12);
    if (riff.compare(0, 4, "RIFF") != 0 || riff.compare(8, 4, "WAVE") != 0) {
        refuse("it does not start with a RIFF WAVE header");
    }
    // A placeholder or a size past the end (a recording that was cut short): the chunks
    // run to the end of the file.
    const std::uint32_t riffSize = getLittle(riff, 4, 4);
    const std::int64_t end =
        isPlaceholder(riffSize) ? length : std::min(length, 8 + std::int64_t(riffSize));
    std::optional<Format> format;
    std::optional<Chunk> data;
    std::uint32_t dataSize = 0;
    std::int64_t at = 12;
    for (int count = 0; at + 8 <= end && !(format && data); ++count) {
        if (count == kMostChunks) {
            refuse("more than " + std::to_string(kMostChunks) + " chunks before its samples");
        }
        const std::string head = read(at, 8);
        const Chunk chunk{head.substr(0, 4), at + 8, std::int64_t(getLittle(head, 4, 4))};
        if (chunk.id == "data" && !data) {
            dataSize = getLittle(head, 4, 4);
            data = chunk;
            if (isPlaceholder(dataSize) || chunk.start + chunk.size > length) {
                break; // its samples run to the end of the file
            }
        } else if (chunk.start + chunk.size > end) {
            refuse("its " + chunkName(chunk.id) + " chunk says " + std::to_string(chunk.size) +
                   " bytes, " + std::to_string(end - chunk.start) + " follow");
        } else if (chunk.id == "fmt " && !format) {
            const auto size = static_cast<std::size_t>(std::min<std::int64_t>(chunk.size, 40));
            format = parseFormat(read(chunk.start, size));
        }
        at = chunk.start + chunk.size + (chunk.size & 1); // chunks are padded to even sizes
    }
    if (!format) {
        refuse("it has no fmt chunk");
    }
    if (!data) {
        refuse("it has no data chunk");
    }
    const bool toEnd = isPlaceholder(dataSize) || data->start + data->size > length;
    if (!toEnd && data->size % format->frameBytes != 0) {
        refuse("its data chunk of " + std::to_string(data->size) +
               " bytes is not a whole number of " + std::to_string(format->frameBytes) +
               "-byte frames");
    }
    const std::int64_t bytes =
        toEnd ? floorToFrames(length - data->start, format->frameBytes) : data->size;
    return {format->encoding,           format->channels,   format->rate,
            bitsOf(format->encoding),   format->frameBytes, data->start,
            bytes / format->frameBytes, data->size,         toEnd};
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
    checkChannel(info, channel);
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
        case WavEncoding::Signed32:
            // The top byte of a two's complement sample, its sign bit flipped.
            out[i] = static_cast<unsigned char>(frames[at + sampleBytes - 1] ^ 0x80);
            break;
        case WavEncoding::Float32:
        case WavEncoding::Float64:
            out[i] = eightBitOf(valueAt(info.encoding, frames.data() + at));
            break;
        }
    }
    return out;
}

void sampleValues(const WavInfo& info, std::string_view frames, int channel,
                  std::vector<double>& out) {
    checkChannel(info, channel);
    const auto step = static_cast<std::size_t>(info.frameBytes);
    const std::size_t count = frames.size() / step;
    const char* first =
        frames.data() + static_cast<std::size_t>(channel) * static_cast<std::size_t>(info.bits / 8);
    out.resize(count);
    switch (info.encoding) {
    case WavEncoding::Unsigned8:
        valuesOf<WavEncoding::Unsigned8>(first, step, count, out.data());
        break;
    case WavEncoding::Signed16:
        valuesOf<WavEncoding::Signed16>(first, step, count, out.data());
        break;
    case WavEncoding::Signed24:
        valuesOf<WavEncoding::Signed24>(first, step, count, out.data());
        break;
    case WavEncoding::Signed32:
        valuesOf<WavEncoding::Signed32>(first, step, count, out.data());
        break;
    case WavEncoding::Float32:
        valuesOf<WavEncoding::Float32>(first, step, count, out.data());
        break;
    case WavEncoding::Float64:
        valuesOf<WavEncoding::Float64>(first, step, count, out.data());
        break;
    }
}

} // namespace zentrova::formats
