// Disk playback side by side: continuous playback of a large TZA file (one-byte
// layout) and a large W?? file (two-byte layout) through PlotDisk, drawn on the
// recording canvas and on the Qt image canvas, with the file opens per pass counted;
// and the directory window's file list filling from a folder of 10,000 files.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/started_program.h"
#include "disk/playback.h"
#include "toolkit/recording_canvas.h"

namespace {

namespace fs = std::filesystem;
namespace tk = zentrova::toolkit;

constexpr int kBatchesPerFile = 256;

struct LargeFile {
    const char* name;
    int slot;
    int batchBytes;
};

const LargeFile kFiles[] = {{"12152001143005.TZA", 2, 1024}, {"15CE3007.W01", 0, 2048}};

// Writes the file into the working folder and puts it into its slot, active.
void loadSlot(zentrova::bench::StartedProgram& started, const LargeFile& f) {
    auto& c = started.app().context();
    std::string bytes = std::string("ZENTROVA101000AAAAAA");
    for (int i = 0; i < kBatchesPerFile * f.batchBytes; ++i) {
        bytes += static_cast<char>((i * 7 + i / 1024) & 0xFF);
    }
    bytes += "\r\n";
    std::ofstream(c.workDir / f.name, std::ios::binary) << bytes;
    const auto s = static_cast<std::size_t>(f.slot);
    c.m.SlotPath[s] = started.files().programPath(c.workDir / f.name);
    c.m.SlotName[s] = f.name;
    c.m.SlotBytes[s] = static_cast<zentrova::state::Int32>(bytes.size() - 2);
    c.m.PendingSlot = static_cast<zentrova::state::Int16>(f.slot);
    c.m.CurrentSlot = static_cast<zentrova::state::Int16>(f.slot);
    c.m.FilePosition = 0;
}

void playback(benchmark::State& state, bool qtCanvas) {
    zentrova::bench::StartedProgram started;
    const LargeFile& f = kFiles[state.range(0)];
    loadSlot(started, f);
    auto& d = started.app().diskPath();
    tk::RecordingCanvas recording;
    if (!qtCanvas) {
        started.app().mainForm().setCanvas(&recording);
    }
    const long opensBefore = d.playback.opens();
    for (auto _ : state) {
        zentrova::disk::PlotDisk(d);
        recording.clear();
    }
    const double batches = static_cast<double>(state.iterations());
    state.counters["batches_per_s"] = benchmark::Counter(batches, benchmark::Counter::kIsRate);
    state.counters["opens_per_pass"] = static_cast<double>(d.playback.opens() - opensBefore) /
                                       std::max(1.0, batches / kBatchesPerFile);
    state.SetLabel(f.name);
}

void BM_PlayDiskRecordingCanvas(benchmark::State& state) {
    playback(state, false);
}
void BM_PlayDiskQtCanvas(benchmark::State& state) {
    playback(state, true);
}
BENCHMARK(BM_PlayDiskRecordingCanvas)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayDiskQtCanvas)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ListFolderOf10000Files(benchmark::State& state) {
    zentrova::bench::StartedProgram started;
    auto& c = started.app().context();
    const fs::path folder = c.workDir / "many";
    fs::create_directories(folder);
    for (int i = 0; i < 10000; ++i) {
        std::string name = std::to_string(100000 + i);
        name.append(".TZA");
        std::ofstream(folder / name) << "x";
    }
    const std::string path = started.files().programPath(folder);
    auto& list = started.app().dirForm().get<tk::FileList>("File1");
    list.setPattern("*.TZA");
    for (auto _ : state) {
        list.setPath(path);
        list.setPath(started.files().programPath(c.workDir));
    }
    state.SetLabel("two list fills per iteration, one of them the 10,000 files");
}
BENCHMARK(BM_ListFolderOf10000Files)->Unit(benchmark::kMillisecond);

} // namespace
