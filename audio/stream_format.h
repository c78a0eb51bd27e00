#pragma once
// The sample format a recording stream is asked for: the input's own where the
// analyser reads it at full resolution (8-, 16-, 24- and 32-bit integers, 32-bit
// float, little-endian), 32-bit integers for 24 bits carried in 32, and 32-bit float
// for anything else (what PipeWire carries inside anyway). Its samples are read as a
// WAV file's of the same encoding are, so the two sources give the same values.
//
// Example:
//     const StreamFormat f{formats::WavEncoding::Signed16, 2, 48000};
//     std::vector<double> v;
//     formats::sampleValues(wavInfoOf(f), bytes, 0, v);

#include <cstdint>
#include <string>

#include "formats/wav_format.h"
#include "state/sample_scale.h"

namespace zentrova::audio {

struct StreamFormat {
    formats::WavEncoding encoding = formats::WavEncoding::Float32;
    int channels = 1;
    std::uint32_t rate = 48000;
};

// The encoding a stream from an input of the server's format `paFormat` (a
// pa_sample_format_t) is read in.
formats::WavEncoding encodingForInput(int paFormat);
// The pa_sample_format_t of an encoding.
int paFormatOf(formats::WavEncoding encoding);
// "16-bit", "32-bit float" and so on, for a line about an input.
std::string encodingName(formats::WavEncoding encoding);

int frameBytes(const StreamFormat& f);
// A WAV header's view of the stream's frames, for reading their values.
formats::WavInfo wavInfoOf(const StreamFormat& f);
// What the values mean, as for a WAV file of the same encoding: signed integers of
// the width, or floats of full scale ±1.0.
state::SampleScale scaleOf(const StreamFormat& f);

} // namespace zentrova::audio
