#pragma once
// Reading a WAV file (RIFF WAVE): the header checked against the file, and samples
// read at their own resolution or brought to the analyser's eight-bit scale.
//
// Read: 8-, 16-, 24- and 32-bit PCM and 32- and 64-bit float, plain or in an extensible
// header (whose sub-format GUID must be the standard PCM or float one, whole). A
// recording whose sizes a recorder could not write (0, 0xFFFFFFFF or 0x7FFFF000 in
// the RIFF or data size, as left by one writing to a pipe or stopped on the way) or
// whose data chunk runs past the end of the file (cut short) is read to the end of the
// file in whole frames; WavInfo::dataToEnd says so.
//
// Refused before any sample is read: a chunk other than the data chunk that runs past
// the end, a frame size or byte rate that does not follow from the channels, bits and
// rate, a data chunk whose size is given and is not a whole number of frames, μ-law and
// A-law audio (with a message saying how to convert it) and any other encoding. Reads
// are asked only for ranges the header has been checked to hold.
//
// Values at their own resolution: 8-bit PCM as its byte less 128 (-128..127), 16-,
// 24- and 32-bit PCM as the signed integer, floats as they are (full scale ±1.0).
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

// One value per whole frame in `frames`, from channel `channel`, at the file's own
// resolution, into `out` (resized; its room is kept for the next batch).
void sampleValues(const WavInfo& info, std::string_view frames, int channel,
                  std::vector<double>& out);

// One sample brought to the eight-bit scale.
unsigned char eightBitOf(double fullScale);

} // namespace zentrova::formats
