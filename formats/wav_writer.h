#pragma once
// Writing a WAV file piece by piece: its header (a fmt chunk of 16 bytes, or 18 for
// float, and the data chunk's header) first, then the samples in any number of pieces,
// then the pad byte a data chunk of odd size needs. Nothing needs the whole file in
// memory.
//
// Example:
//     out(wavHeader(WavEncoding::Signed16, 1, 48000, frames));
//     std::string piece;
//     appendWavSamples(piece, WavEncoding::Signed16, values); // as many times as needed
//     out(piece);
//     out(wavPadding(WavEncoding::Signed16, 1, frames));

#include <cstdint>
#include <span>
#include <string>

#include "formats/wav_format.h"

namespace zentrova::formats {

// The header of a file whose data chunk holds `frames` frames. Throws
// std::invalid_argument for no channels or a rate of 0, std::length_error when the data
// passes the 4 GiB a RIFF size can count.
std::string wavHeader(WavEncoding encoding, int channels, std::uint32_t rate, std::uint64_t frames);

// Appends samples given in the encoding's own units, as formats/wav_reader.h reads them
// back (8-bit: -128..127, written with 128 added; 16-, 24- and 32-bit: the signed
// integer; floats as they are). Integers are rounded to the nearest and kept within the
// encoding's range; a NaN writes 0 for an integer encoding.
void appendWavSamples(std::string& out, WavEncoding encoding, std::span<const double> values);

// "\0" when the data chunk has an odd size, else nothing.
std::string wavPadding(WavEncoding encoding, int channels, std::uint64_t frames);

} // namespace zentrova::formats
