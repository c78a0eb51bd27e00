#pragma once
// Reading a WAV file (RIFF WAVE): the header checked against the file, and samples
// brought to the analyser's eight-bit scale.
//
// A header that lies is refused before any sample is read: a RIFF size, chunk size or
// data size past the file's end, a frame size or byte rate that does not follow from
// the channels, bits and rate, a data chunk that is not a whole number of frames, or
// an encoding other than 8-, 16- or 24-bit PCM or 32-bit float (WAVE_FORMAT_EXTENSIBLE
// with either). Reads are asked only for ranges the header has been checked to hold.
//
// The eight-bit scale: a sample x of full scale -1 <= x < 1 becomes floor(128 x) + 128,
// kept within 0..255. For PCM this keeps the top eight bits of the sample, offset so
// that 0 is 128 (16-bit: v / 256 rounded down, plus 128; 24-bit: v / 65536 rounded
// down, plus 128); 8-bit PCM is taken as it is; a float NaN reads 128.
//
// Example:
//     WavInfo info = readWavInfo(file.length(), readAt);
//     auto samples = eightBitSamples(info, readAt(framesOffset(info, 0), bytes), 0);

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/wav_format.h"

namespace zentrova::formats {

// Returns exactly `size` bytes at `offset`, which are within the file.
using ReadAt = std::function<std::string(std::int64_t offset, std::size_t size)>;

// Reads and checks the header of a file of `length` bytes. Throws toolkit::Failure
// (invalid file format) saying what the header gets wrong.
WavInfo readWavInfo(std::int64_t length, const ReadAt& read);

// Where frame `frame` starts in the file.
std::int64_t framesOffset(const WavInfo& info, std::int64_t frame);

// One eight-bit value per whole frame in `frames`, from channel `channel` (from 0;
// std::invalid_argument for a channel the file does not have).
std::vector<unsigned char> eightBitSamples(const WavInfo& info, std::string_view frames,
                                           int channel);

// One sample brought to the eight-bit scale.
unsigned char eightBitOf(double fullScale);

} // namespace zentrova::formats
