// zentrova-analyse export of 16-bit mono WAV files of 1, 16 and 64 MB to a WAV file
// and a sigrok session at once, run as the program itself: the peak resident memory
// of the run (its maximum resident set size, from the kernel) and its time. The export
// streams both files batch by batch, so the peak stays flat whatever the file's size.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/wav_writer.h"

namespace {

namespace fs = std::filesystem;
using zentrova::formats::WavEncoding;

// A 16-bit mono file of `megabytes` MB of samples: a slow sine.
fs::path makeFile(const fs::path& folder, long megabytes) {
    const std::uint64_t frames = std::uint64_t(megabytes) * 1024 * 1024 / 2;
    const fs::path path = folder / ("in" + std::to_string(megabytes) + ".wav");
    std::ofstream out(path, std::ios::binary);
    out << zentrova::formats::wavHeader(WavEncoding::Signed16, 1, 48000, frames);
    std::vector<double> piece(64 * 1024);
    std::string bytes;
    for (std::uint64_t n = 0; n < frames; n += piece.size()) {
        for (std::size_t i = 0; i < piece.size(); ++i) {
            piece[i] = std::round(20000 * std::sin(0.001 * double(n + i)));
        }
        bytes.clear();
        zentrova::formats::appendWavSamples(bytes, WavEncoding::Signed16, piece);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    return path;
}

// Runs the program; its exit status and peak resident memory in kB.
std::pair<int, long> runExport(const fs::path& in, const fs::path& folder) {
    const std::string wav = (folder / "out.wav").string();
    const std::string sr = (folder / "out.sr").string();
    const pid_t child = ::fork();
    if (child == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr) {
            ::_exit(126);
        }
        ::execl(ZENTROVA_ANALYSE, ZENTROVA_ANALYSE, "export", in.c_str(), "--wav", wav.c_str(),
                "--sr", sr.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
}

void BM_ExportPeakMemory(benchmark::State& state) {
    const fs::path folder =
        fs::temp_directory_path() / ("zentrova-export-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path in = makeFile(folder, state.range(0));
    long peak = 0;
    for (auto _ : state) {
        const auto [status, kilobytes] = runExport(in, folder);
        if (status != 0) {
            state.SkipWithError("export failed");
            break;
        }
        peak = std::max(peak, kilobytes);
    }
    state.counters["peak_rss_MB"] = double(peak) / 1024;
    state.counters["file_MB"] = double(state.range(0));
    fs::remove_all(folder);
}
BENCHMARK(BM_ExportPeakMemory)
    ->Arg(1)
    ->Arg(16)
    ->Arg(64)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
