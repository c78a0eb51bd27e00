// The program's start beside a bare Qt window's: the real `zentrova` process on an
// already seeded working folder, and a bare window of the main window's size with as
// many plain widgets, started alternately the same way on the current display (under Xvfb
// when run by hand: `Xvfb :N & DISPLAY=:N startup_vs_bare_bench`). Each start is
// timed from the fork to the line the window prints once it is first painted; the
// resident memory is read a second later. Prints the medians of both and their
// ratios, the program's over the bare window's. ZENTROVA_STARTUP_PROGRAM names another
// build of the program to start instead (an earlier one, to compare).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/seeded_work_folder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kSettle = std::chrono::seconds(1);
constexpr int kFirstPaintTimeoutMs = 20000;
constexpr int kPairs = 15;

struct Start {
    double ms = 0;
    double residentMiB = 0;
    int widgets = 0;
    std::string size; // WIDTHxHEIGHT
};

struct FirstPaint {
    int widgets = 0;
    std::string size;
};

double residentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

// Reads the child's standard error until its first-paint line; the widget count and
// the size in it, or nothing when the child ended or stayed silent.
std::optional<FirstPaint> awaitFirstPaint(int fd) {
    std::string seen;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kFirstPaintTimeoutMs);
    const std::string mark = ": painted, ";
    while (Clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) {
            continue;
        }
        char buffer[512];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            return std::nullopt;
        }
        seen.append(buffer, static_cast<std::size_t>(n));
        const auto at = seen.find(mark);
        const auto end = at != std::string::npos ? seen.find('\n', at) : std::string::npos;
        if (end != std::string::npos) {
            const std::string line = seen.substr(at + mark.size(), end - at - mark.size());
            const auto comma = line.find(", ");
            return FirstPaint{std::atoi(line.c_str()),
                              comma != std::string::npos ? line.substr(comma + 2) : ""};
        }
    }
    return std::nullopt;
}

// Starts the program, times it to its first paint, reads its memory a second later and
// ends it.
std::optional<Start> timedStart(const std::vector<std::string>& argv) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return std::nullopt;
    }
    const auto t0 = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        ::dup2(pipeFds[1], 2);
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        ::setenv("ZENTROVA_REPORT_FIRST_PAINT", "1", 1);
        std::vector<char*> args;
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    const auto painted = awaitFirstPaint(pipeFds[0]);
    const auto t1 = Clock::now();
    std::optional<Start> start;
    if (painted) {
        std::this_thread::sleep_for(kSettle);
        start = Start{std::chrono::duration<double, std::milli>(t1 - t0).count(), residentMiB(pid),
                      painted->widgets, painted->size};
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(pipeFds[0]);
    return start;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_StartVsBareWindow(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("no DISPLAY: run it under Xvfb (Xvfb :N &, DISPLAY=:N)");
        return;
    }
    const fs::path work =
        zentrova::bench::seededWorkFolder("zentrova-startup-vs-bare-" + std::to_string(::getpid()));
    // Another build of the program to set beside the same bare window, when given.
    const char* other = std::getenv("ZENTROVA_STARTUP_PROGRAM");
    const std::vector<std::string> program = {other != nullptr ? other : ZENTROVA_EXECUTABLE,
                                              "--port=sim", "--workdir=" + work.string()};
    // The first start, not counted, finishes the seeding and tells the widget count and
    // the window's size.
    const auto first = timedStart(program);
    if (!first) {
        state.SkipWithError("zentrova did not report its first paint");
        fs::remove_all(work);
        return;
    }
    const std::vector<std::string> bare = {BARE_WINDOW_EXECUTABLE, std::to_string(first->widgets),
                                           first->size};
    timedStart(bare);

    std::vector<double> programMs, bareMs, programMiB, bareMiB, timeRatio, memoryRatio;
    for (auto _ : state) {
        const auto a = timedStart(program);
        const auto b = timedStart(bare);
        if (!a || !b) {
            state.SkipWithError(!a ? "zentrova did not report its first paint"
                                   : "the bare window did not report its first paint");
            break;
        }
        state.SetIterationTime(a->ms / 1000.0);
        programMs.push_back(a->ms);
        bareMs.push_back(b->ms);
        programMiB.push_back(a->residentMiB);
        bareMiB.push_back(b->residentMiB);
        timeRatio.push_back(a->ms / b->ms);
        memoryRatio.push_back(a->residentMiB / b->residentMiB);
    }
    fs::remove_all(work);
    state.counters["widgets"] = first->widgets;
    state.counters["program_ms"] = median(programMs);
    state.counters["bare_ms"] = median(bareMs);
    state.counters["time_ratio"] = median(timeRatio);
    state.counters["program_MiB"] = median(programMiB);
    state.counters["bare_MiB"] = median(bareMiB);
    state.counters["memory_ratio"] = median(memoryRatio);
}
BENCHMARK(BM_StartVsBareWindow)->Iterations(kPairs)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
