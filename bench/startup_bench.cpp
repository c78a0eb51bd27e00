// Start-up of the desktop program with the shipped support files: from building the
// application to its main window shown (in this process, on the offscreen platform),
// and the cost of starting the program's process up to its option parsing. The
// resident memory after the starts is reported as a counter.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/seeded_work_folder.h"
#include "core/app.h"
#include "link/port_factory.h"
#include "platform/host_file_system.h"
#include "platform/working_folder.h"
#include "qt/qt_platform.h"
#include "qt/view_host.h"
#include "toolkit/event_gate.h"

namespace {

namespace fs = std::filesystem;

long residentKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stol(line.substr(std::string(field).size()));
        }
    }
    return -1;
}

void BM_StartToShownMainWindow(benchmark::State& state) {
    const zentrova::platform::HostFileSystem files(zentrova::platform::DriveMap::host());
    const fs::path work = zentrova::bench::seededWorkFolder("zentrova-startup-bench");
    const std::string folder = files.programPath(work);
    for (auto _ : state) {
        zentrova::toolkit::EventGate gate;
        auto host = std::make_unique<zentrova::qt::ViewHost>(gate);
        zentrova::qt::QtPlatform platform(*host);
        zentrova::core::App app(
            {gate, platform, files, work, folder, [](zentrova::state::Int16 base) {
                 return zentrova::link::openPort(zentrova::link::PortChoice::Simulated, base);
             }});
        host->attach(app.mainForm());
        host->attach(app.dirForm());
        host->attach(app.errorForm());
        app.start();
        QApplication::processEvents();
        const QWidget* exitLabel =
            host->widgetOf(app.mainForm().get<zentrova::toolkit::Label>("Label12"));
        const bool shown = !gate.ended() && exitLabel != nullptr && exitLabel->isVisible();
        host.reset();
        if (!shown) {
            state.SkipWithError("the main window was not shown");
            break;
        }
    }
    state.counters["VmRSS_MiB"] = residentKiB("VmRSS:") / 1024.0;
    state.counters["VmHWM_MiB"] = residentKiB("VmHWM:") / 1024.0;
    fs::remove_all(work);
}
BENCHMARK(BM_StartToShownMainWindow)->Unit(benchmark::kMillisecond);

// Process start, dynamic loading of Qt and the QApplication, up to the option parsing
// (the program stops at --help).
void BM_ProcessStartToOptions(benchmark::State& state) {
    for (auto _ : state) {
        const pid_t pid = fork();
        if (pid == 0) {
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 1);
            execl(ZENTROVA_EXECUTABLE, ZENTROVA_EXECUTABLE, "--help", "-platform", "offscreen",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("zentrova --help failed");
            break;
        }
    }
}
BENCHMARK(BM_ProcessStartToOptions)->Unit(benchmark::kMillisecond);

} // namespace
