#pragma once
// A recorded file as one slot plays it, batch by batch, without the window: the
// sample files in the slot's layout, a WAV file in the "All" slot 1024 frames a
// batch from one of its channels.
//
// Example:
//     SlotRecording file(path, 3);
//     for (std::int64_t b = 0; b < file.batches(); ++b) file.take(m, b);

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "disk/sample_file_reader.h"
#include "formats/wav_format.h"
#include "state/sample_scale.h"
#include "state/zentrova_module1.h"

namespace zentrova::disk {

// One batch at its source's own resolution, and what its values mean.
struct BatchValues {
    std::vector<double> values; // 1024 of them
    state::SampleScale scale;
};

class SlotRecording {
public:
    // Opens the file; a WAV file's header is checked here (toolkit::Failure 321 when it
    // lies), and `channel` (from 0) must be one it has (Failure 380 otherwise; a sample
    // file has only channel 0).
    SlotRecording(const std::filesystem::path& path, int slot, int channel = 0);

    const SampleFileReader& file() const { return file_; }
    int slot() const { return slot_; }
    // The WAV header when the slot plays the file as WAV.
    const std::optional<formats::WavInfo>& wav() const { return wav_; }

    // The batches playback takes before it starts again.
    std::int64_t batches() const;
    // Fills Samples(1..1024) with batch `batch` (from 0); Failure 62 naming the file and
    // what it holds when there is no such batch.
    void take(state::ZentrovaModule1& m, std::int64_t batch) const;
    // Batch `batch` at its source's own resolution: a WAV file's values from the channel
    // chosen (signed integers of its width, or floats of full scale ±1.0), a sample
    // file's 8-bit counts (0..255) as they are, each with its scale. The same failure as
    // take() when there is no such batch.
    BatchValues values(std::int64_t batch) const;

private:
    // Failure 62 when the file holds no batch `batch`.
    void checkBatch(std::int64_t batch) const;

    SampleFileReader file_;
    int slot_;
    int channel_;
    std::optional<formats::WavInfo> wav_;
};

// Batch `batch` (from 0) of the file at `path` as slot `slot` plays it, from channel
// `channel` (from 0; WAV files only), at its source's own resolution with its scale:
// what measurements of a file read instead of the 8-bit Samples. Throws
// toolkit::Failure as SlotRecording does.
BatchValues batchValues(const std::filesystem::path& path, int slot, int channel,
                        std::int64_t batch);

} // namespace zentrova::disk
