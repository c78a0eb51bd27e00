// The spectrogram's costs: adding one batch as a row of the live window (at most
// 20 µs, so that the window keeps up with the simulated unit's continuous run), the
// colours of a window's rows at a repaint, and zentrova-analyse spectrogram of a whole
// WAV file of 1,000 to 40,000 batches (10,000 in under 1 s) with its resident memory's
// high-water mark after each size: flat memory shows as the same mark for every size.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/spectrogram_command.h"
#include "app/spectrogram_png.h"
#include "platform/atomic_file.h"
#include "spectrogram/colour_map.h"
#include "spectrogram/live_spectrogram.h"

namespace {

namespace sg = zentrova::spectrogram;

std::vector<double> unitBatch() {
    std::vector<double> v(1024);
    for (int i = 0; i < 1024; ++i) {
        v[static_cast<std::size_t>(i)] =
            std::round(127.5 + 100 * std::sin(2 * std::numbers::pi * 17.3 * i / 1024));
    }
    return v;
}

void AddRow(benchmark::State& state) {
    sg::LiveSpectrogram rows(512);
    const auto batch = unitBatch();
    const auto scale = zentrova::state::SampleScale::eightBit();
    double t = 0;
    for (auto _ : state) {
        rows.add("P-Zentrova unit|0|-|1|1024", batch, scale, 1.15e6, t += 0.001);
        benchmark::DoNotOptimize(rows.row(0));
    }
}
BENCHMARK(AddRow);

// A repaint of a window 512 rows tall: the range followed, every row coloured.
void ColourRows(benchmark::State& state) {
    sg::LiveSpectrogram rows(512);
    const auto batch = unitBatch();
    const auto scale = zentrova::state::SampleScale::eightBit();
    for (int i = 0; i < 512; ++i) {
        rows.add("unit", batch, scale, 1.15e6, i);
    }
    std::vector<std::uint32_t> image(static_cast<std::size_t>(512 * rows.lines()));
    const auto& map = sg::ColourMap::viridis();
    for (auto _ : state) {
        const auto levels = rows.allLevels();
        const sg::LevelRange range = sg::followingRange(levels.data(), levels.size());
        for (int age = 0; age < rows.rows(); ++age) {
            map.colourRow(rows.row(age), rows.lines(), range,
                          image.data() + static_cast<std::size_t>(age) * rows.lines());
        }
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(ColourRows)->Unit(benchmark::kMicrosecond);

void putLittle(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

// A mono 16-bit WAV file of `batches` batches of a wandering tone, written in pieces.
std::filesystem::path madeWav(long batches) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("zentrova-spectrogram-bench-" + std::to_string(::getpid()) + "-" +
                       std::to_string(batches) + ".wav");
    const std::uint32_t data = static_cast<std::uint32_t>(batches * 1024 * 2);
    std::string header = "RIFF";
    putLittle(header, 36 + data, 4);
    header += "WAVEfmt ";
    for (const auto& [v, n] : std::vector<std::pair<std::uint32_t, int>>{
             {16, 4}, {1, 2}, {1, 2}, {48000, 4}, {96000, 4}, {2, 2}, {16, 2}}) {
        putLittle(header, v, n);
    }
    header += "data";
    putLittle(header, data, 4);
    std::ofstream out(path, std::ios::binary);
    out << header;
    std::string block;
    for (long b = 0; b < batches; ++b) {
        block.clear();
        const double hz = 1000.0 + 20000.0 * b / batches;
        for (int i = 0; i < 1024; ++i) {
            const double t = (static_cast<double>(b) * 1024 + i) / 48000.0;
            putLittle(block,
                      static_cast<std::uint16_t>(
                          std::lround(12000 * std::sin(2 * std::numbers::pi * hz * t))),
                      2);
        }
        out << block;
    }
    return path;
}

long highWaterKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

void FileSpectrogram(benchmark::State& state) {
    const auto wav = madeWav(state.range(0));
    const auto png = wav.string() + ".png";
    zentrova::app::setSpectrogramDrawer(zentrova::app::spectrogramPng);
    zentrova::platform::AtomicFileWriter writer;
    std::string a0 = "zentrova-analyse", a1 = "spectrogram", a2 = wav.string(), a3 = "--png",
                a4 = png;
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), nullptr};
    for (auto _ : state) {
        if (zentrova::app::runSpectrogramCommand(5, argv, writer) != 0) {
            state.SkipWithError("the spectrogram command failed");
            break;
        }
    }
    state.counters["batches"] = static_cast<double>(state.range(0));
    state.counters["high_water_kB"] = static_cast<double>(highWaterKb());
    std::filesystem::remove(wav);
    std::filesystem::remove(png);
}
// Smallest first: the high-water mark of each size includes every size before it.
BENCHMARK(FileSpectrogram)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
