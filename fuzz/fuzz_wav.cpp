// A WAV file as the program reads it: the whole input is the file. Its header is read
// through a reader that stops the run on any read past the file's end, and a header
// that is accepted must describe samples that lie within the file; then each channel of
// the first batches is brought to the eight-bit scale and read at its own resolution,
// integers within their width.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/wav_reader.h"
#include "toolkit/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace formats = zentrova::formats;
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const auto length = static_cast<std::int64_t>(size);
    const formats::ReadAt read = [&](std::int64_t offset, std::size_t count) {
        if (offset < 0 || offset > length || std::int64_t(count) > length - offset) {
            __builtin_trap(); // a read past the end the header was checked against
        }
        return std::string(file.substr(static_cast<std::size_t>(offset), count));
    };
    formats::WavInfo info;
    try {
        info = formats::readWavInfo(length, read);
    } catch (const zentrova::toolkit::Failure&) {
        return 0;
    }
    if (info.channels < 1 || info.frameBytes != info.channels * info.bits / 8 || info.rate == 0 ||
        info.dataOffset + info.frames * info.frameBytes > length) {
        __builtin_trap(); // an accepted header that does not hold
    }
    const bool floating = formats::isFloat(info.encoding);
    const double top = floating ? 0.0 : std::ldexp(1.0, info.bits - 1);
    std::vector<double> values;
    constexpr std::int64_t kBatch = 1024;
    for (std::int64_t frame = 0; frame < info.frames && frame < 4 * kBatch; frame += kBatch) {
        const std::int64_t frames = std::min(kBatch, info.frames - frame);
        const std::string bytes = read(formats::framesOffset(info, frame),
                                       static_cast<std::size_t>(frames * info.frameBytes));
        for (int channel = 0; channel < info.channels && channel < 8; ++channel) {
            if (formats::eightBitSamples(info, bytes, channel).size() !=
                static_cast<std::size_t>(frames)) {
                __builtin_trap();
            }
            formats::sampleValues(info, bytes, channel, values);
            if (values.size() != static_cast<std::size_t>(frames)) {
                __builtin_trap();
            }
            for (const double v : values) {
                if (!floating && (v < -top || v > top - 1 || v != std::floor(v))) {
                    __builtin_trap(); // an integer outside its width
                }
            }
        }
    }
    return 0;
}
