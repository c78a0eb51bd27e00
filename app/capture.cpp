// zentrova-analyse capture: starts the analyser without a window in a temporary working
// folder, chooses the unit, rate, channel and Sync through the window's own handlers,
// resets the unit and takes each batch with Save Next Batch ticked, so the reset, the
// acquisition and the file are exactly the window's, and no batch is taken that is not
// saved. Each file is then moved into the
// output folder, never over a file that is there. The window names a file by the
// second it was saved in; a batch waits until the second of the last file saved has
// passed, so that no two batches share a name.

#include "app/capture.h"
#include "app/command_options.h"
#include "app/terminal_progress.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "app/installed_data.h"
#include "core/app.h"
#include "disk/tza_file.h"
#include "link/pause_scale.h"
#include "link/port_factory.h"
#include "link/run_controls.h"
#include "link/unit_choice.h"
#include "link/unit_reset.h"
#include "platform/atomic_file.h"
#include "platform/host_file_system.h"
#include "platform/platform_failure.h"
#include "platform/working_folder.h"
#include "platform/write_steps.h"
#include "toolkit/event_gate.h"
#include "toolkit/failure.h"

namespace zentrova::app {

namespace fs = std::filesystem;
namespace tk = toolkit;

namespace {

// The desktop without a desktop: message boxes are kept (the first one of a batch
// ends the capture), the clocks are the machine's, and nothing is drawn or waited for.
class CapturePlatform : public tk::PlatformServices {
public:
    tk::MsgAnswer messageBox(const std::string& text, tk::MsgIcon, tk::MsgButtons) override {
        messages.push_back(text);
        return tk::MsgAnswer::Ok;
    }
    void beep() override {}
    explicit CapturePlatform(std::function<tk::DateTime()> clock) : clock_(std::move(clock)) {}
    tk::DateTime now() const override { return clock_ ? clock_() : localNow(); }
    double monotonicSeconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void wait(double) override {}
    void startTextViewer(const std::string&) override {}
    void repaint(const tk::Control&) override {}
    void repaint(const tk::Form&) override {}
    [[noreturn]] void endProgram(int code) override { throw tk::ProgramEnd{code}; }

    std::vector<std::string> messages;

private:
    std::function<tk::DateTime()> clock_;
};

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The rate button of a unit's rate name.
int rateButton(int unit, const std::string& name) {
    const std::string n = lower(name);
    if (unit == 1) {
        if (n == "slow") {
            return 0;
        }
        if (n == "normal") {
            return 1;
        }
        if (n == "vslow" || n == "v.slow") {
            return 2;
        }
        throw std::invalid_argument("--rate for P-Zentrova is normal, slow or vslow, not \"" +
                                    name + "\"");
    }
    if (n == "normal") {
        return 3;
    }
    if (n == "slow") {
        return 4;
    }
    throw std::invalid_argument("--rate for P-Marvix is normal or slow, not \"" + name + "\"");
}

std::string valueAfter(const std::string& arg, const std::string& option) {
    const std::string v = arg.substr(option.size() + 1);
    if (v.empty()) {
        throw std::invalid_argument(option + " needs a value");
    }
    return v;
}

bool hasOption(const std::string& arg, const std::string& option) {
    return arg.rfind(option + "=", 0) == 0;
}

// What collect() did: the names moved, in order, and the name it could not place
// because the output folder has a file of that name (empty when none).
struct Collected {
    std::vector<std::string> moved;
    std::string taken;
};

Collected moveBatches(const fs::path& work, const fs::path& folder);

// Moves the batch files from the working folder into the output folder, never over a
// file that is there, and syncs the output folder's entries, so that a batch said to be
// captured outlasts a power cut. A batch whose name is taken stays behind, and the rest too.
Collected collect(const fs::path& work, const fs::path& folder) {
    Collected done = moveBatches(work, folder);
    if (!done.moved.empty()) {
        platform::hostWriteSteps().syncFolder(folder.c_str());
    }
    return done;
}

Collected moveBatches(const fs::path& work, const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(work)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == 18 && name.substr(14) == ".TZA") {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    Collected done;
    for (const std::string& name : names) {
        const fs::path from = work / name;
        const fs::path to = folder / name;
        if (platform::hostWriteSteps().renameNoReplace(from.c_str(), to.c_str()) != 0) {
            const int err = errno;
            if (err == EEXIST) {
                done.taken = name;
                return done;
            }
            if (err != EXDEV) {
                throw platform::errnoFailure(err);
            }
            // Another file system: written whole through the writer, then removed.
            std::ifstream in(from, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            try {
                platform::writeNewFileAtomically(to, bytes);
            } catch (const tk::Failure& failure) {
                if (failure.code() != tk::failure_codes::FileAlreadyExists) {
                    throw;
                }
                done.taken = name;
                return done;
            }
            fs::remove(from);
        }
        done.moved.push_back(name);
    }
    return done;
}

// A temporary working folder, removed at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "zentrova-capture.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary working folder");
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

} // namespace

CaptureOptions parseCaptureOptions(const std::vector<std::string>& args) {
    CaptureOptions o;
    std::string rateName = "normal";
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (optionsEnded || arg.rfind("--", 0) != 0) {
            if (!o.folder.empty()) {
                throw std::invalid_argument("capture takes one output folder");
            }
            o.folder = arg;
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--sync") {
            o.sync = true;
        } else if (hasOption(arg, "--port")) {
            const auto choice = link::parsePortChoice(valueAfter(arg, "--port"));
            if (!choice) {
                throw std::invalid_argument("--port is auto, sim, ppdev or direct");
            }
            o.port = *choice;
        } else if (hasOption(arg, "--base")) {
            const long base = optionNumber("--base", valueAfter(arg, "--base"), 16, 1, 0x7FFF);
            o.base = static_cast<std::int16_t>(base);
        } else if (hasOption(arg, "--unit")) {
            const std::string unit = lower(valueAfter(arg, "--unit"));
            if (unit != "zentrova" && unit != "marvix") {
                throw std::invalid_argument("--unit is zentrova or marvix");
            }
            o.unit = unit == "zentrova" ? 1 : 2;
        } else if (hasOption(arg, "--rate")) {
            rateName = valueAfter(arg, "--rate");
        } else if (hasOption(arg, "--channel")) {
            o.channel =
                static_cast<int>(optionNumber("--channel", valueAfter(arg, "--channel"), 10, 1, 2));
        } else if (hasOption(arg, "--count")) {
            o.count = optionNumber("--count", valueAfter(arg, "--count"), 10, 1, 1'000'000);
        } else if (hasOption(arg, "--pause-scale")) {
            const std::string text = valueAfter(arg, "--pause-scale");
            const auto scale = link::parsePauseScale(text);
            if (!scale) {
                throw std::invalid_argument(
                    "--pause-scale needs a number from 0.1 to 1000, not \"" + text + "\"");
            }
            o.pauseScale = *scale;
        } else if (hasOption(arg, "--data")) {
            o.dataDir = valueAfter(arg, "--data");
        } else {
            throw std::invalid_argument("unknown option " + arg);
        }
    }
    if (o.folder.empty()) {
        throw std::invalid_argument("capture needs an output folder");
    }
    o.rate = rateButton(o.unit, rateName);
    if (o.channel == 2 && o.unit != 2) {
        throw std::invalid_argument("--channel=2 belongs to the P-Marvix unit");
    }
    return o;
}

int runCapture(const CaptureOptions& o) {
    const auto started = std::chrono::steady_clock::now();
    std::error_code ec;
    fs::create_directories(o.folder, ec);
    if (!fs::is_directory(o.folder, ec)) {
        std::fprintf(stderr, "zentrova-analyse: cannot make the output folder %s\n",
                     o.folder.c_str());
        return 1;
    }

    const ScratchFolder work;
    const platform::HostFileSystem files(platform::DriveMap::host());
    const std::string workFolder = files.programPath(work.path());
    platform::seedWorkingFolder(o.dataDir.empty() ? defaultDataDir() : o.dataDir, work.path(),
                                workFolder);
    // Not a first start, no unit chosen yet, the port base given.
    std::ofstream(work.path() / "ZentrovaClear.txt") << "Zentrova first loaded by capture\r\n";
    std::ofstream(work.path() / "ZentrovaHistory.txt") << "C:\\\r\n";
    std::ofstream(work.path() / "ZentrovaSettings.txt")
        << " " << o.base << "\r\n 0 \r\nC:\\\r\nC:\\\r\n";

    tk::EventGate gate;
    CapturePlatform machine(o.clock);
    std::string portNotice;
    bool simulated = false;
    core::App app({gate, machine, files, work.path(), workFolder,
                   [&o, &portNotice, &simulated](state::Int16 base) {
                       link::PortSystem machine;
                       machine.pacedSimulation = true; // a unit's pace, as in the window
                       machine.pauseScale = o.pauseScale;
                       auto port =
                           o.openPort ? o.openPort(base) : link::openPort(o.port, base, machine);
                       portNotice = port->notice();
                       simulated = port->simulated();
                       return port;
                   }});
    try {
        app.start();
    } catch (const tk::ProgramEnd&) {
    }
    if (!gate.ended() && simulated && !portNotice.empty()) {
        // The simulated unit stands in for a port of the machine: its tone is not
        // recorded as if a unit had been measured.
        std::fprintf(stderr,
                     "zentrova-analyse: this computer has a parallel port that cannot be used:\n"
                     "%s\nTo capture from the simulated unit, use --port=sim.\n",
                     portNotice.c_str());
        return 1;
    }
    if (gate.ended() || !machine.messages.empty()) {
        std::string text = machine.messages.empty() ? "" : machine.messages.back();
        std::replace(text.begin(), text.end(), '\r', '\n');
        std::fprintf(stderr, "zentrova-analyse: the analyser could not start\n%s\n", text.c_str());
        return 1;
    }
    if (simulated && o.port == link::PortChoice::Auto && !o.openPort) {
        std::fprintf(stderr, "zentrova-analyse: no parallel port here: capturing from the "
                             "simulated unit\n");
    }

    auto& c = app.context();
    auto& main = app.mainForm();
    long written = 0;
    // Each fault is said once: the first message of the window, or the error window's.
    bool said = false;
    const auto fault = [&]() -> bool {
        if (!machine.messages.empty()) {
            if (!said) {
                std::string text = machine.messages.front(); // its line breaks are CRs
                std::replace(text.begin(), text.end(), '\r', '\n');
                std::fprintf(stderr, "%s%s\n", written > 0 && ::isatty(STDERR_FILENO) ? "\n" : "",
                             text.c_str());
            }
            said = true;
            return true;
        }
        if (app.errorForm().visible()) {
            if (!said) {
                std::fprintf(stderr, "zentrova-analyse: a batch could not be saved: %s (%s)\n",
                             app.errorForm().get<tk::Label>("Label2").caption().c_str(),
                             app.errorForm().get<tk::Label>("Label7").caption().c_str());
            }
            said = true;
            return true;
        }
        return false;
    };
    const auto summary = [&](long failures) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("captured %ld batches, %ld failures, %.1f s\n", written, failures, seconds);
        std::fflush(stdout);
    };

    // The choices, as a user would make them, but without the batch each of them takes
    // in the window, which capture would not save: the rate buttons take none while the
    // analyser is loading, and the channel box's handler (a reset and a batch) is held
    // back while it is ticked. The unit is reset before the first saved batch.
    gate.run([&] {
        c.m.Loading = 1;
        if (o.unit == 1) {
            link::ZentrovaUnit_Click(c);
        } else {
            link::MarvixUnit_Click(c);
        }
        if (o.rate != 1 && o.rate != 3) {
            main.get<tk::OptionButton>("Option1", o.rate).select();
        }
        if (o.channel == 2) {
            auto& channel = main.get<tk::CheckBox>("Channel");
            channel.onClick(nullptr);
            channel.tick();
            c.m.ChannelCommand = 11;
            channel.onClick([&c] { link::Channel_Click(c); });
        }
        if (o.sync) {
            main.get<tk::CheckBox>("SyncButton").tick();
        }
        c.m.Loading = 0;
        c.m.ResetNeeded = 1;
    });
    if (fault()) {
        summary(1);
        return 1;
    }

    // The name of the last file saved: the window names a file by the second it is
    // saved in, which may be later than the second its batch began in.
    std::string lastSaved;
    for (long i = 0; i < o.count; ++i) {
        while (disk::tzaFileName(machine.now()) == lastSaved) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Save Next Batch takes one batch and saves it, after the reset the choices (or
        // a failed batch) call for.
        gate.run([&] {
            if (c.m.ResetNeeded == 1) {
                link::ResetUnit(c);
            }
            if (c.m.ResetNeeded == 0) {
                main.get<tk::CheckBox>("SaveIt").tick();
            }
        });
        const Collected batch = collect(work.path(), o.folder);
        written += static_cast<long>(batch.moved.size());
        if (!batch.moved.empty()) {
            lastSaved = batch.moved.back();
        }
        if (!batch.taken.empty()) {
            std::fprintf(stderr,
                         "%szentrova-analyse: %s is there already in %s; it is kept, and the "
                         "batch was not saved\n",
                         written > 0 && ::isatty(STDERR_FILENO) ? "\n" : "", batch.taken.c_str(),
                         o.folder.c_str());
            summary(1);
            return 1;
        }
        if (fault()) {
            summary(1);
            return 1;
        }
        showProgress(i + 1, o.count);
        if (o.afterBatch) {
            o.afterBatch(written);
        }
    }
    summary(0);
    return 0;
}

} // namespace zentrova::app
