// zentrova-soak: a long run without a window. The program is started in a temporary
// working folder on the simulated unit; it alternates between the continuous run from
// the unit, with unit faults injected at random (a silent unit, a stop in the middle of
// a batch, a wrong Fosc report first), and continuous playback of a large TZA file. It
// prints resident memory, open file descriptors and enabled timers at the start and
// every 100,000 batches, so that growth after warm-up shows.
//
//     zentrova-soak [--batches=N]      (default 1000000)

#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/app.h"
#include "link/simulated_unit.h"
#include "platform/host_file_system.h"
#include "platform/working_folder.h"
#include "toolkit/event_gate.h"
#include "toolkit/failure.h"

namespace {

namespace fs = std::filesystem;
namespace tk = zentrova::toolkit;

// The desktop without a desktop: every message box is answered OK at once, and the
// monotonic clock runs a millisecond ahead on every look, so a unit's one-second
// timeout ends after a thousand status reads rather than a second.
class SoakPlatform : public tk::PlatformServices {
public:
    tk::MsgAnswer messageBox(const std::string&, tk::MsgIcon, tk::MsgButtons) override {
        ++messages;
        return tk::MsgAnswer::Ok;
    }
    void beep() override {}
    tk::DateTime now() const override { return {2001, 12, 15, 14, 30, 5}; }
    double monotonicSeconds() const override {
        lead_ += 0.001;
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
                   .count() +
               lead_;
    }
    void wait(double) override {}
    void startTextViewer(const std::string&) override {}
    void repaint(const tk::Control&) override {}
    void repaint(const tk::Form&) override {}
    [[noreturn]] void endProgram(int code) override { throw tk::ProgramEnd{code}; }

    long messages = 0;

private:
    mutable double lead_ = 0;
};

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

long openDescriptors() {
    long n = 0;
    for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
        (void)e;
        ++n;
    }
    return n;
}

int enabledTimers(zentrova::core::App& app) {
    int n = 0;
    for (tk::Form* f : {&app.mainForm(), &app.dirForm(), &app.errorForm(), &app.demoForm()}) {
        for (const auto& c : f->controls()) {
            n += c->kind() == tk::ControlKind::Timer && c->enabled();
        }
    }
    return n;
}

} // namespace

int main(int argc, char** argv) {
    long batches = 1000000;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--batches=", 10) == 0) {
            batches = std::stol(argv[i] + 10);
        }
    }
    const fs::path work =
        fs::temp_directory_path() / ("zentrova-soak-" + std::to_string(::getpid()));
    const zentrova::platform::HostFileSystem files(zentrova::platform::DriveMap::host());
    fs::create_directories(work);
    zentrova::platform::seedWorkingFolder(ZENTROVA_DATA_DIR, work, files.programPath(work));
    std::ofstream(work / "ZentrovaClear.txt") << "Zentrova first loaded 12-15-2001 14:30:05\r\n";
    std::ofstream(work / "ZentrovaSettings.txt") << " 888\r\n 1 \r\nC:\\\r\nC:\\\r\n";
    std::ofstream(work / "ZentrovaHistory.txt") << "C:\\\r\n";
    {
        std::string bytes = "ZENTROVA101000AAAAAA";
        for (int i = 0; i < 256 * 1024; ++i) {
            bytes += static_cast<char>((i * 7 + i / 1024) & 0xFF);
        }
        std::ofstream(work / "LONGFILE.TZA", std::ios::binary) << bytes << "\r\n";
    }

    tk::EventGate gate;
    SoakPlatform platform;
    zentrova::link::SimulatedUnit* unit = nullptr;
    zentrova::core::App app(
        {gate, platform, files, work, files.programPath(work), [&unit](zentrova::state::Int16) {
             auto u = std::make_unique<zentrova::link::SimulatedUnit>();
             unit = u.get();
             return u;
         }});
    app.start();
    if (gate.ended()) {
        std::fprintf(stderr, "zentrova-soak: the program did not start\n");
        return 1;
    }
    auto& m = app.state();
    auto& c = app.context();
    auto& timer = app.mainForm().get<tk::Timer>("Timer1");
    auto& run = app.mainForm().get<tk::CheckBox>("ContinuousButton0");
    const auto click = [&gate](tk::Control& control) {
        gate.run([&control] { control.userClick(); });
    };

    std::mt19937 random(2001);
    long taken = 0;
    long faults = 0;
    const auto report = [&] {
        std::printf("%9ld batches  VmRSS %6ld KiB  fds %3ld  timers %d  faults %ld  messages %ld\n",
                    taken, residentKiB(), openDescriptors(), enabledTimers(app), faults,
                    platform.messages);
        std::fflush(stdout);
    };
    report();
    while (taken < batches) {
        // A stretch from the unit, with now and then a fault.
        if (!run.ticked()) {
            unit->setFaults({});
            click(run);
        }
        for (int i = 0; i < 5000 && taken < batches; ++i) {
            if (random() % 2000 == 0) {
                zentrova::link::SimulatedUnit::Faults f;
                switch (random() % 3) {
                case 0:
                    f.silent = true;
                    break;
                case 1:
                    f.stopAfterSample = 1 + static_cast<int>(random() % 1000);
                    break;
                default:
                    f.wrongFoscFirst = true;
                    m.ResetNeeded = 1;
                    break;
                }
                unit->setFaults(f);
                ++faults;
            }
            if (!run.ticked()) { // a failed batch ended the run: recover as a user would
                unit->setFaults({});
                click(run);
            }
            gate.tick(timer);
            if (++taken % 100000 == 0) {
                report();
            }
        }
        // A stretch of playback of the large file in the TZA slot.
        m.SlotPath[2] = files.programPath(work / "LONGFILE.TZA");
        m.SlotName[2] = "LONGFILE.TZA";
        m.SlotBytes[2] = 256 * 1024;
        m.PendingSlot = 2;
        m.CurrentSlot = 2;
        gate.run([&] { app.mainForm().get<tk::OptionButton>("Option2", 2).setValue(false); });
        click(app.mainForm().get<tk::OptionButton>("Option2", 2));
        for (int i = 0; i < 5000 && taken < batches; ++i) {
            gate.tick(timer);
            if (++taken % 100000 == 0) {
                report();
            }
        }
        (void)c;
    }
    report();
    fs::remove_all(work);
    return 0;
}
