// A unit's pace, measured: batches per second through the parallel-port driver's calls
// when every port access costs a real port's 1 µs (the unit emulated behind the calls;
// the settling pauses and every handshake kept, the batch analysed and drawn), and the
// share of a core taken by a continuous run on the simulated unit at the Normal rate
// and by a file's playback, each with the main window shown and painted on the real
// 1 ms timer of the event loop.

#include <benchmark/benchmark.h>

#include "bench/process_cpu.h"
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <linux/ppdev.h>
#include <memory>
#include <string>
#include <sys/ioctl.h>

#include "core/app.h"
#include "disk/playback.h"
#include "link/acquisition.h"
#include "link/port_factory.h"
#include "link/ppdev_calls.h"
#include "link/simulated_unit.h"
#include "link/unit_reset.h"
#include "platform/host_file_system.h"
#include "platform/working_folder.h"
#include "qt/qt_platform.h"
#include "qt/view_host.h"
#include "toolkit/event_gate.h"

namespace {

namespace fs = std::filesystem;
namespace tk = zentrova::toolkit;
namespace link = zentrova::link;

// The program started in a temporary working folder with the P-Zentrova unit chosen,
// on the port the opener gives, its main window shown on the offscreen screen.
class PacedProgram {
public:
    explicit PacedProgram(zentrova::state::PortOpener opener)
        : files_(zentrova::platform::DriveMap::host()) {
        work_ = fs::temp_directory_path() / ("zentrova-pace-" + std::to_string(::getpid()));
        fs::remove_all(work_);
        fs::create_directories(work_);
        zentrova::platform::seedWorkingFolder(ZENTROVA_DATA_DIR, work_, files_.programPath(work_));
        std::ofstream(work_ / "ZentrovaClear.txt")
            << "Zentrova first loaded 01-01-2001 00:00:00\r\n";
        std::ofstream(work_ / "ZentrovaHistory.txt") << "C:\\\r\n";
        std::ofstream(work_ / "ZentrovaSettings.txt") << " 888\r\n 1 \r\nC:\\\r\nC:\\\r\n";
        host_ = std::make_unique<zentrova::qt::ViewHost>(gate_);
        platform_ = std::make_unique<zentrova::qt::QtPlatform>(*host_);
        app_ = std::make_unique<zentrova::core::App>(zentrova::core::AppSetup{
            gate_, *platform_, files_, work_, files_.programPath(work_), std::move(opener)});
        for (tk::Form* f :
             {&app_->mainForm(), &app_->dirForm(), &app_->errorForm(), &app_->demoForm()}) {
            host_->attach(*f);
        }
        app_->start();
        QApplication::processEvents();
    }
    ~PacedProgram() {
        host_.reset();
        fs::remove_all(work_);
    }
    zentrova::core::App& app() { return *app_; }
    const zentrova::platform::HostFileSystem& files() const { return files_; }
    void click(tk::Control& control) {
        gate_.run([&control] { control.userClick(); });
    }
    const fs::path& work() const { return work_; }

private:
    zentrova::platform::HostFileSystem files_;
    fs::path work_;
    tk::EventGate gate_;
    std::unique_ptr<zentrova::qt::ViewHost> host_;
    std::unique_ptr<zentrova::qt::QtPlatform> platform_;
    std::unique_ptr<zentrova::core::App> app_;
};

void spin(std::chrono::nanoseconds length) {
    const auto end = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < end) {
    }
}

// The driver's calls on a port with a unit behind it, each data write and status read
// costing what it costs on a real port's bus.
class UnitBehindSlowPort : public link::PpdevCalls {
public:
    static constexpr std::chrono::nanoseconds kAccess{1000};

    int open(const std::string&) override { return 3; }
    void close(int) override {}
    int ioctl(int, unsigned long request, unsigned char* arg) override {
        switch (request) {
        case PPWDATA:
            spin(kAccess);
            unit_.Out32(888, *arg);
            return 0;
        case PPRSTATUS:
            spin(kAccess);
            *arg = static_cast<unsigned char>(unit_.Inp32(889));
            return 0;
        default:
            return 0;
        }
    }

private:
    link::SimulatedUnit unit_{link::SimulatedUnit::Settings{.base = 888}};
};

// Batches taken, analysed and drawn one after another, as the continuous run takes
// them, through the ppdev port at 1 µs an access.
void BM_BatchesAtOneMicrosecondPerAccess(benchmark::State& state) {
    const fs::path proc =
        fs::temp_directory_path() / ("zentrova-proc-" + std::to_string(::getpid()));
    fs::create_directories(proc / "parport0");
    std::ofstream(proc / "parport0" / "base-addr") << "888\t1912\n";
    UnitBehindSlowPort calls;
    PacedProgram program([&](zentrova::state::Int16 base) {
        return link::openPort(link::PortChoice::Ppdev, base, {proc, "/dev", &calls, nullptr});
    });
    auto& c = program.app().context();
    c.m.RateIndex = 1;
    link::ResetUnit(c);
    if (c.m.ResetNeeded != 0) {
        state.SkipWithError("the reset failed");
    }
    for (auto _ : state) {
        link::AcquireBatch(c);
        QApplication::processEvents();
        if (c.m.ResetNeeded != 0) {
            state.SkipWithError("a batch failed");
            break;
        }
    }
    state.counters["batches_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    fs::remove_all(proc);
}
BENCHMARK(BM_BatchesAtOneMicrosecondPerAccess)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

using zentrova::bench::coreShareOfEventLoop;
using zentrova::bench::processCpuSeconds;

// The continuous run on the simulated unit as the program opens it (at a unit's pace),
// P-Zentrova at its Normal rate, the main window shown.
void BM_ContinuousRunSimulatedUnitCpu(benchmark::State& state) {
    PacedProgram program([](zentrova::state::Int16 base) {
        link::PortSystem machine;
        machine.pacedSimulation = true;
        return link::openPort(link::PortChoice::Simulated, base, machine);
    });
    auto& c = program.app().context();
    long batches = 0;
    c.call.AcquireBatch = [&c, &batches] {
        ++batches;
        link::AcquireBatch(c);
    };
    program.click(program.app().mainForm().get<tk::CheckBox>("ContinuousButton0"));
    double share = 0;
    for (auto _ : state) {
        share += coreShareOfEventLoop(3.0);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["core_percent"] = 100 * share / runs;
    state.counters["batches_per_s"] = static_cast<double>(batches) / (3.0 * runs);
}
BENCHMARK(BM_ContinuousRunSimulatedUnitCpu)->Unit(benchmark::kMillisecond)->Iterations(2);

// A TZA file of 256 batches played continuously from its slot, the main window shown:
// at the screen's pace as the program plays it (paced:1), and with a batch on every
// tick of the 1 ms timer (paced:0), as before playback followed the screen.
void BM_PlaybackCpu(benchmark::State& state) {
    PacedProgram program([](zentrova::state::Int16 base) {
        return link::openPort(link::PortChoice::Simulated, base);
    });
    auto& c = program.app().context();
    const std::string name = "12152001143005.TZA";
    std::string bytes = "ZENTROVA101000AAAAAA";
    for (int i = 0; i < 256 * 1024; ++i) {
        bytes += static_cast<char>((i * 7 + i / 1024) & 0xFF);
    }
    bytes += "\r\n";
    std::ofstream(program.work() / name, std::ios::binary) << bytes;
    c.m.SlotPath[2] = program.files().programPath(program.work() / name);
    c.m.SlotFile[2] = c.m.SlotPath[2];
    c.m.SlotName[2] = name;
    c.m.SlotBytes[2] = static_cast<zentrova::state::Int32>(bytes.size() - 2);
    c.m.PendingSlot = 2;
    c.m.CurrentSlot = 2;
    c.m.FilePosition = 0;
    long batches = 0;
    auto& d = program.app().diskPath();
    c.call.PlotDisk = [&d, &batches] {
        ++batches;
        zentrova::disk::PlotDisk(d);
    };
    if (state.range(0) == 0) {
        program.app().mainForm().get<tk::Timer>("Timer1").displayPacedWhile({});
    }
    program.click(program.app().mainForm().get<tk::CheckBox>("ContinuousButton1"));
    double share = 0;
    for (auto _ : state) {
        share += coreShareOfEventLoop(3.0);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["core_percent"] = 100 * share / runs;
    state.counters["batches_per_s"] = static_cast<double>(batches) / (3.0 * runs);
}
BENCHMARK(BM_PlaybackCpu)
    ->ArgName("paced")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
