// The sound card as the program runs it: a real sound server (started here, as the
// tests start it) playing a made tone into a null sink, the program's windows on the
// offscreen screen, Run on in the Sound Card window at 48 kHz, with the Measurements
// window open and without. Reports the share of a core the whole process takes (the client
// library's thread included), the batches shown a second and those dropped at gaps.

#include <benchmark/benchmark.h>

#include "bench/process_cpu.h"
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "bench/started_program.h"
#include "qt/plot_tools.h"
#include "qt/sound_card_window.h"
#include "tests/audio/played_signal.h"
#include "tests/audio/sound_server.h"

namespace {

using zentrova::bench::coreShareOfEventLoop;
using zentrova::bench::processCpuSeconds;

void BM_SoundCardRunCpu(benchmark::State& state) {
    zentrova::testing::SoundServer server;
    if (!server.running()) {
        state.SkipWithError(("no sound server: " + server.error()).c_str());
        return;
    }
    zentrova::testing::TempDir played;
    server.play(zentrova::testing::writePlayedSignal(played, 60.0));
    zentrova::bench::StartedProgram program;
    auto& app = program.app();
    auto* tools = new zentrova::qt::PlotTools(*program.host().viewOf(app.mainForm()), app.context(),
                                              &app.spectrumExtras());
    if (state.range(0) == 1) {
        tools->showMeasurements();
    }
    zentrova::qt::SoundCardWindow& card = tools->showSoundCard();
    card.chooseInput(zentrova::testing::kTestMonitor);
    card.setRunning(true);
    const std::uint64_t serialBefore = app.context().shown.serial;
    double share = 0;
    for (auto _ : state) {
        share += coreShareOfEventLoop(3.0);
    }
    card.setRunning(false);
    const double runs = static_cast<double>(state.iterations());
    state.counters["core_percent"] = 100 * share / runs;
    state.counters["batches_per_s"] =
        static_cast<double>(app.context().shown.serial - serialBefore) / (3.0 * runs);
    state.counters["dropped"] = static_cast<double>(tools->soundCard()->dropped());
}
// measurements:1 with the Measurements window open, 0 without.
BENCHMARK(BM_SoundCardRunCpu)
    ->ArgName("measurements")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
