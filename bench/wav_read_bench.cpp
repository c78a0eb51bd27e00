// Reading a 16-bit stereo WAV batch of 1024 frames: brought to the eight-bit scale (the
// view the plots draw, and all a WAV batch gave before), at the file's own resolution,
// and both (what playback now does for every batch). Once from bytes in memory, once
// from a file on disk through the recording a command plays.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "disk/slot_recording.h"
#include "disk/wav_file.h"
#include "formats/wav_writer.h"

namespace {

namespace fs = std::filesystem;
using zentrova::formats::WavEncoding;

constexpr int kFrames = 8 * 1024;

std::string stereoFile() {
    std::vector<double> values;
    for (int n = 0; n < kFrames; ++n) {
        values.push_back(std::round(30000 * std::sin(0.01 * n)));
        values.push_back(std::round(-20000 * std::sin(0.003 * n)));
    }
    std::string file = zentrova::formats::wavHeader(WavEncoding::Signed16, 2, 48000, kFrames);
    zentrova::formats::appendWavSamples(file, WavEncoding::Signed16, values);
    return file;
}

struct Batch {
    zentrova::formats::WavInfo info;
    std::string bytes;
};

Batch firstBatch() {
    const std::string file = stereoFile();
    zentrova::formats::WavInfo info{};
    info.encoding = WavEncoding::Signed16;
    info.channels = 2;
    info.rate = 48000;
    info.bits = 16;
    info.frameBytes = 4;
    info.dataOffset = 44;
    info.frames = kFrames;
    return {info, file.substr(44, zentrova::disk::wavBatchBytes(info))};
}

void BM_EightBitReduction(benchmark::State& state) {
    const Batch b = firstBatch();
    const auto m = std::make_unique<zentrova::state::ZentrovaModule1>();
    for (auto _ : state) {
        zentrova::disk::takeWavBatch(*m, b.bytes, b.info, 1);
        benchmark::DoNotOptimize(m->Samples.data());
    }
}
BENCHMARK(BM_EightBitReduction);

void BM_FullResolution(benchmark::State& state) {
    const Batch b = firstBatch();
    std::vector<double> values;
    for (auto _ : state) {
        zentrova::disk::takeWavValues(values, b.bytes, b.info, 1);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_FullResolution);

void BM_BothAsPlaybackDoes(benchmark::State& state) {
    const Batch b = firstBatch();
    const auto m = std::make_unique<zentrova::state::ZentrovaModule1>();
    std::vector<double> values;
    for (auto _ : state) {
        zentrova::disk::takeWavBatch(*m, b.bytes, b.info, 1);
        zentrova::disk::takeWavValues(values, b.bytes, b.info, 1);
        benchmark::DoNotOptimize(values.data());
        benchmark::DoNotOptimize(m->Samples.data());
    }
}
BENCHMARK(BM_BothAsPlaybackDoes);

// From the file: a batch read and brought to the eight-bit scale, or read at its own
// resolution.
class FileBatch {
public:
    FileBatch()
        : path_(fs::temp_directory_path() /
                ("zentrova-wav-bench-" + std::to_string(::getpid()) + ".wav")) {
        std::ofstream(path_, std::ios::binary) << stereoFile();
        recording_ = std::make_unique<zentrova::disk::SlotRecording>(path_, 3, 1);
    }
    ~FileBatch() { fs::remove(path_); }
    const zentrova::disk::SlotRecording& recording() const { return *recording_; }

private:
    fs::path path_;
    std::unique_ptr<zentrova::disk::SlotRecording> recording_;
};

void BM_FileEightBit(benchmark::State& state) {
    FileBatch file;
    const auto m = std::make_unique<zentrova::state::ZentrovaModule1>();
    std::int64_t b = 0;
    for (auto _ : state) {
        file.recording().take(*m, b++ % 8);
        benchmark::DoNotOptimize(m->Samples.data());
    }
}
BENCHMARK(BM_FileEightBit);

void BM_FileFullResolution(benchmark::State& state) {
    FileBatch file;
    std::int64_t b = 0;
    for (auto _ : state) {
        auto batch = file.recording().values(b++ % 8);
        benchmark::DoNotOptimize(batch.values.data());
    }
}
BENCHMARK(BM_FileFullResolution);

} // namespace

BENCHMARK_MAIN();
