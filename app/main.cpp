// zentrova: the desktop analyser. Chooses the port backend and the working folder,
// seeds the working folder from the shipped support files, and wires the application
// to its Qt view.

#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QSettings>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/installed_data.h"
#include "app/start_folder.h"
#include "core/app.h"
#include "link/pause_scale.h"
#include "link/port_choice.h"
#include "link/port_factory.h"
#include "platform/host_file_system.h"
#include "platform/text_viewer.h"
#include "platform/working_folder.h"
#include "qt/after_first_paint.h"
#include "qt/app_icon.h"
#include "qt/deferred_window.h"
#include "qt/entry_guard.h"
#include "qt/first_paint_report.h"
#include "qt/font_warm_up.h"
#include "qt/guarded_application.h"
#include "qt/plot_tools.h"
#include "qt/qt_platform.h"
#include "qt/view_host.h"
#include "toolkit/event_gate.h"
#include "zentrova_version.h"

namespace {

namespace fs = std::filesystem;

const char* kUsage =
    "Usage: zentrova [--port=auto|sim|ppdev|direct] [--pause-scale=X] [--workdir=DIR]\n"
    "                [--data=DIR] [--source=audio[:INPUT]] [--check]\n"
    "  --port     how the parallel port is reached (default auto: the parallel-port\n"
    "             driver where a port with the chosen base exists, else the simulated unit)\n"
    "  --source=audio[:INPUT]  opens the Sound Card window at the start, the sound\n"
    "             server's input of that name chosen (default: the server's default\n"
    "             input; `zentrova-analyse sources` lists them)\n"
    "  --pause-scale  lengthens (or shortens) the unit's settling pauses by this factor,\n"
    "             0.1 to 1000, for a unit slow to follow the port (default 1, or the\n"
    "             pauseScale line of the [unit] group in ~/.config/zentrova/zentrova.conf)\n"
    "  --workdir  the working folder with the support files\n"
    "             (default $XDG_DATA_HOME/zentrova or ~/.local/share/zentrova)\n"
    "  --data     the shipped support files that seed a new working folder\n"
    "             (default: those installed with the program)\n"
    "  --check    start, print the main window's title once it shows, and end: checks\n"
    "             that an installation starts\n"
    "  --version  print the version and end\n"
    "Qt's own options (-platform offscreen, ...) are passed on to Qt.\n";

struct Options {
    zentrova::link::PortChoice port = zentrova::link::PortChoice::Auto;
    fs::path workDir;
    fs::path dataDir;
    bool qtPlatformGiven = false;
    bool check = false;
    std::optional<double> pauseScale; // given with --pause-scale
    bool soundCard = false;           // --source=audio: the Sound Card window at the start
    std::string audioInput;           // its input; empty for the server's default
};

// The key of the pause scale in the user's own settings.
const char* kPauseScaleKey = "unit/pauseScale";

// The pause scale: the option's, else the user's settings', else 1.
double pauseScale(const Options& options, const QSettings& settings) {
    if (options.pauseScale) {
        return *options.pauseScale;
    }
    if (!settings.contains(kPauseScaleKey)) {
        return 1.0;
    }
    const std::string text = settings.value(kPauseScaleKey).toString().toStdString();
    if (const auto scale = zentrova::link::parsePauseScale(text)) {
        return *scale;
    }
    std::fprintf(stderr,
                 "zentrova: pauseScale=%s in %s is not a number from %g to %g; the pauses "
                 "keep their length\n",
                 text.c_str(), settings.fileName().toLocal8Bit().constData(),
                 zentrova::link::kLeastPauseScale, zentrova::link::kMostPauseScale);
    return 1.0;
}

std::string valueOf(const std::string& arg, const std::string& prefix) {
    return arg.substr(prefix.size());
}

bool refused(const std::string& arg, int& exitCode) {
    std::fprintf(stderr, "zentrova: %s needs a value\n%s", arg.c_str(), kUsage);
    exitCode = 2;
    return false;
}

bool displayReachable(const Options& options) {
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    return options.qtPlatformGiven || set("QT_QPA_PLATFORM") || set("DISPLAY") ||
           set("WAYLAND_DISPLAY");
}

// Returns false after printing the usage (or an error) when the program must not start.
bool parseOptions(const std::vector<std::string>& args, Options& options, int& exitCode) {
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            exitCode = 0;
            return false;
        }
        if (arg == "--version") {
            std::fputs("zentrova " ZENTROVA_VERSION "\n", stdout);
            exitCode = 0;
            return false;
        }
        if (arg.rfind("--workdir=", 0) == 0) {
            options.workDir = valueOf(arg, "--workdir=");
            if (options.workDir.empty()) {
                return refused(arg, exitCode);
            }
        } else if (arg.rfind("--data=", 0) == 0) {
            options.dataDir = valueOf(arg, "--data=");
            if (options.dataDir.empty()) {
                return refused(arg, exitCode);
            }
        } else if (arg == "--check") {
            options.check = true;
        } else if (arg.rfind("--pause-scale=", 0) == 0) {
            options.pauseScale = zentrova::link::parsePauseScale(valueOf(arg, "--pause-scale="));
            if (!options.pauseScale) {
                std::fprintf(stderr, "zentrova: %s: the scale is a number from %g to %g\n%s",
                             arg.c_str(), zentrova::link::kLeastPauseScale,
                             zentrova::link::kMostPauseScale, kUsage);
                exitCode = 2;
                return false;
            }
        } else if (arg == "--workdir" || arg == "--data" || arg == "--port" ||
                   arg == "--pause-scale") {
            return refused(arg, exitCode);
        } else if (arg == "--source=audio" || arg.rfind("--source=audio:", 0) == 0) {
            options.soundCard = true;
            options.audioInput = arg.size() > 15 ? arg.substr(15) : "";
        } else if (arg.rfind("--source", 0) == 0) {
            std::fprintf(stderr, "zentrova: unknown source %s (the sound card is audio)\n%s",
                         arg.c_str(), kUsage);
            exitCode = 2;
            return false;
        } else if (arg.rfind("--port=", 0) == 0) {
            const auto choice = zentrova::link::parsePortChoice(valueOf(arg, "--port="));
            if (!choice) {
                std::fprintf(stderr, "zentrova: unknown port choice %s\n%s", arg.c_str(), kUsage);
                exitCode = 2;
                return false;
            }
            options.port = *choice;
        } else if (arg.rfind("--", 0) == 0) {
            std::fprintf(stderr, "zentrova: unknown option %s\n%s", arg.c_str(), kUsage);
            exitCode = 2;
            return false;
        } else if (arg == "-platform" || arg.rfind("-platform=", 0) == 0) {
            options.qtPlatformGiven = true; // Qt's own options are left to Qt
        }
    }
    if (options.workDir.empty()) {
        options.workDir = zentrova::platform::defaultWorkingFolder();
    }
    if (options.dataDir.empty()) {
        options.dataDir = zentrova::app::defaultDataDir();
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    Options options;
    int exitCode = 0;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!parseOptions(args, options, exitCode)) {
        return exitCode;
    }
    if (!displayReachable(options)) {
        std::fputs("zentrova: no graphical display here (DISPLAY and WAYLAND_DISPLAY are not "
                   "set).\nStart it from a desktop session, or on a virtual display with\n"
                   "    xvfb-run -a zentrova ...\n",
                   stderr);
        return 1;
    }

    // Loads the font configuration on a second thread while the application connects to
    // the display and the windows are made.
    zentrova::qt::FontWarmUp fonts;
    zentrova::qt::GuardedApplication application(argc, argv);
    // Qt takes the desktop's locale for the C library; numbers the program writes and
    // reads keep the point as their decimal mark under every locale.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName("zentrova");

    zentrova::toolkit::EventGate gate;
    // The user's own settings ($XDG_CONFIG_HOME/zentrova/zentrova.conf): the sizes of
    // the windows the user enlarged, for the next start.
    const auto userSettings = zentrova::qt::ViewHost::userSettings();
    // The host ends the event loop when the program ends, and lets the windows go in
    // exec(), before the application's forms.
    zentrova::qt::ViewHost host(gate);
    host.keepSizesIn(userSettings.get());
    zentrova::qt::QtPlatform platform(
        host, [](const std::string& path) { zentrova::platform::startTextViewer(path); });

    const zentrova::platform::HostFileSystem files(zentrova::platform::DriveMap::host());
    // Held until the program ends: a second copy on this folder does not start.
    const auto folder = zentrova::app::openStartFolder(
        options.workDir, options.dataDir, files, platform,
        [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    if (!folder) {
        return 1;
    }
    const auto portChoice = options.port;
    zentrova::link::PortSystem machine;
    machine.pauseScale = pauseScale(options, *userSettings);
    machine.pacedSimulation = true; // the simulated unit delivers at a unit's pace
    zentrova::core::App app({gate, platform, files, folder->host, folder->programPath,
                             [portChoice, machine](zentrova::state::Int16 base) {
                                 // Falling back to the simulated unit shows in the title.
                                 return zentrova::link::openPort(portChoice, base, machine);
                             }});
    // The main, directory and demonstration windows may be enlarged; the error window
    // keeps its size.
    using zentrova::qt::Sizing;
    zentrova::qt::FormView& mainWindow = host.attach(app.mainForm(), Sizing::Scales);
    // The plots' context menus and the spectrum's readout; owned by the window.
    auto* tools = new zentrova::qt::PlotTools(mainWindow, app.context(), &app.spectrumExtras());
    // The icon is drawn and handed to the window system once the main window is on the
    // screen: every window has it from then on, those already open included. The heap
    // the start used and freed (the icon's drawings last) then goes back to the system.
    zentrova::qt::AfterFirstPaint::watch(mainWindow, [] {
        zentrova::qt::guarded([] {
            QApplication::setWindowIcon(zentrova::qt::analyserIcon());
            malloc_trim(0);
        });
    });
    // The other windows are made when they first show.
    const zentrova::qt::DeferredWindow dirWindow(host, app.dirForm(), Sizing::Scales);
    const zentrova::qt::DeferredWindow errorWindow(host, app.errorForm());
    const zentrova::qt::DeferredWindow demoWindow(host, app.demoForm(), Sizing::Scales);
    // For the start-up benchmark, which times the start to this line (it is printed
    // before the icon is handed over: the watcher added last runs first).
    if (std::getenv("ZENTROVA_REPORT_FIRST_PAINT") != nullptr) {
        zentrova::qt::FirstPaintReport::watch(mainWindow, "zentrova");
    }
    if (options.check) {
        // Polled from the event loop, a first start's welcome box included; the program
        // ends at once, as a message box may still be open.
        auto* poll = new QTimer(&application);
        QObject::connect(poll, &QTimer::timeout, [&app] {
            if (app.mainForm().visible()) {
                std::printf("%s\n", app.mainForm().caption().c_str());
                std::fflush(stdout);
                std::_Exit(0);
            }
        });
        poll->start(50);
    }
    // Before the first text is laid out: the start shows the main window and may show
    // message boxes (one before this, at the working folder, waits in the box itself).
    fonts.wait();
    app.start();
    if (options.soundCard) {
        // Once the event loop runs (after a first start's greeting).
        QTimer::singleShot(0, tools, [tools, input = options.audioInput] {
            if (!tools->showSoundCard().chooseInput(input) && !input.empty()) {
                std::fprintf(stderr,
                             "zentrova: the sound server has no input %s; choose one in the "
                             "Sound Card window\n",
                             input.c_str());
            }
        });
    }
    return host.exec();
}
