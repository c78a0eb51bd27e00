#pragma once
// WAV files in the "All" slot: told by their name (ending in ".wav", any letter case),
// checked by their header, described by their rate, bits and channels and played
// 1024 frames a batch, one channel at the file's own resolution and brought to the
// eight-bit scale for the plots (formats/wav_reader.h says how). The TZA, W?? and QDK slots never
// play a file as WAV.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "disk/file_description.h"
#include "disk/sample_file_reader.h"
#include "formats/wav_format.h"
#include "state/sample_scale.h"
#include "state/zentrova_module1.h"

namespace zentrova::disk {

inline constexpr int kAllFilesSlot = 3;

bool isWavName(std::string_view name);

// Whether slot `slot` plays the file named `name` as WAV.
bool playsAsWav(std::string_view name, int slot);

// The file's WAV header; throws toolkit::Failure 321 (invalid file format) naming the
// file and what its header gets wrong.
formats::WavInfo readWavHeader(const SampleFileReader& file);

// The header when slot `slot` plays the file as WAV, else none.
std::optional<formats::WavInfo> wavHeaderFor(const SampleFileReader& file, std::string_view name,
                                             int slot);

// "Source = WAV file  44100 Hz  16-bit  2 channels" (or "1 channel", "32-bit float",
// "64-bit float").
// Selection and activation hide the scale captions: they belong to the units' rates.
FileDescription describeWav(const formats::WavInfo& info, DescriptionForm form);

// What the file's values at their own resolution mean: signed integers of the file's
// width (8-bit PCM less its middle of 128), or floats of full scale ±1.0.
state::SampleScale wavScale(const formats::WavInfo& info);
// Their unit, for a header line: "16-bit PCM counts, full scale 32768" or "32-bit
// float, full scale 1.0".
std::string wavValueUnit(const formats::WavInfo& info);

// The number of whole batches of 1024 frames.
std::int64_t wavBatches(const formats::WavInfo& info);

// Where batch `batch` (from 0) starts, and how many bytes it takes.
std::int64_t wavBatchOffset(const formats::WavInfo& info, std::int64_t batch);
std::size_t wavBatchBytes(const formats::WavInfo& info);

// Fills Samples(1..1024) from one batch's bytes, channel `channel` (from 0). Throws
// toolkit::Failure (input past end) when fewer bytes than a batch are given, leaving
// Samples as it was.
void takeWavBatch(state::ZentrovaModule1& m, std::string_view bytes, const formats::WavInfo& info,
                  int channel);

// The same batch at the file's own resolution (formats/wav_reader.h) into `values`,
// whose room is kept from batch to batch. The same failure for too few bytes.
void takeWavValues(std::vector<double>& values, std::string_view bytes,
                   const formats::WavInfo& info, int channel);

} // namespace zentrova::disk
