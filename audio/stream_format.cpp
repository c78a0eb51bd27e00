#include "audio/stream_format.h"

#include <pulse/sample.h>

#include "disk/wav_file.h"

namespace zentrova::audio {

using formats::WavEncoding;

WavEncoding encodingForInput(int paFormat) {
    switch (paFormat) {
    case PA_SAMPLE_U8:
        return WavEncoding::Unsigned8;
    case PA_SAMPLE_S16LE:
        return WavEncoding::Signed16;
    case PA_SAMPLE_S24LE:
        return WavEncoding::Signed24;
    case PA_SAMPLE_S32LE:
    case PA_SAMPLE_S24_32LE:
        return WavEncoding::Signed32;
    default:
        return WavEncoding::Float32;
    }
}

int paFormatOf(WavEncoding encoding) {
    switch (encoding) {
    case WavEncoding::Unsigned8:
        return PA_SAMPLE_U8;
    case WavEncoding::Signed16:
        return PA_SAMPLE_S16LE;
    case WavEncoding::Signed24:
        return PA_SAMPLE_S24LE;
    case WavEncoding::Signed32:
        return PA_SAMPLE_S32LE;
    case WavEncoding::Float32:
    case WavEncoding::Float64:
        break;
    }
    return PA_SAMPLE_FLOAT32LE;
}

std::string encodingName(WavEncoding encoding) {
    const std::string bits = std::to_string(formats::bitsOf(encoding)) + "-bit";
    return formats::isFloat(encoding) ? bits + " float" : bits;
}

int frameBytes(const StreamFormat& f) {
    return f.channels * formats::bitsOf(f.encoding) / 8;
}

formats::WavInfo wavInfoOf(const StreamFormat& f) {
    formats::WavInfo info;
    info.encoding = f.encoding;
    info.channels = f.channels;
    info.rate = f.rate;
    info.bits = formats::bitsOf(f.encoding);
    info.frameBytes = frameBytes(f);
    return info;
}

state::SampleScale scaleOf(const StreamFormat& f) {
    return disk::wavScale(wavInfoOf(f));
}

} // namespace zentrova::audio
