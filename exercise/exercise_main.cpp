// zentrova-exercise: the analyser's real windows driven by a random user over a hostile
// folder tree, for a build with AddressSanitizer and UndefinedBehaviorSanitizer.
//
//     zentrova-exercise --events=N [--seconds=T] [--seed=S] --root=DIR [--data=DIR]
//
// DIR becomes drive C: (and DIR/stick drive D:), with the hostile tree built in it and
// the working folder at DIR/home/zentrova. The program runs on the simulated unit; the
// notes open no viewer. With --seconds the run also ends after T seconds. When the
// program ends (its END button, a fatal start) it is
// started again on the same working folder. Prints what was done and exits 0 when the
// events ran and a last start on the working folder succeeded; a sanitizer report
// ends the process before that.

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "core/app.h"
#include "exercise/hostile_tree.h"
#include "exercise/random_user.h"
#include "link/simulated_unit.h"
#include "platform/host_file_system.h"
#include "platform/working_folder.h"
#include "qt/form_view.h"
#include "qt/guarded_application.h"
#include "qt/plot_tools.h"
#include "qt/qt_platform.h"
#include "qt/view_host.h"
#include "toolkit/event_gate.h"

namespace {

namespace fs = std::filesystem;
using namespace zentrova;

struct Options {
    long events = 1000;
    double seconds = 0; // no limit
    unsigned seed = 1;
    fs::path root;
    fs::path data = ZENTROVA_DATA_DIR;
};

// The process's resident memory (VmRSS), 0 where the kernel does not say.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&arg](const char* prefix) {
            return arg.substr(std::string(prefix).size());
        };
        if (arg.rfind("--events=", 0) == 0) {
            o.events = std::stol(value("--events="));
        } else if (arg.rfind("--seconds=", 0) == 0) {
            o.seconds = std::stod(value("--seconds="));
        } else if (arg.rfind("--seed=", 0) == 0) {
            o.seed = static_cast<unsigned>(std::stoul(value("--seed=")));
        } else if (arg.rfind("--root=", 0) == 0) {
            o.root = value("--root=");
        } else if (arg.rfind("--data=", 0) == 0) {
            o.data = value("--data=");
        } else {
            std::cerr << "usage: zentrova-exercise --events=N [--seconds=T] [--seed=S] --root=DIR "
                         "[--data=DIR]\n";
            return false;
        }
    }
    return !o.root.empty();
}

// The windows' platform, whose waits (the "Saved" flash, the demonstration's pace) are
// cut short: a random user gives no input while one runs, and a slow demonstration
// would otherwise hold the run for minutes. What the waits keep out is unchanged.
class QuickPlatform : public qt::QtPlatform {
public:
    using qt::QtPlatform::QtPlatform;
    void wait(double seconds) override { qt::QtPlatform::wait(std::min(seconds, kLongestWait)); }

private:
    static constexpr double kLongestWait = 0.02;
};

// One start of the program with its windows.
class Session {
public:
    Session(const platform::HostFileSystem& files, const fs::path& workDir,
            const std::string& workFolder)
        : host_(gate_), platform_(host_, [](const std::string&) {}),
          app_({gate_, platform_, files, workDir, workFolder,
                [](state::Int16) { return std::make_unique<link::SimulatedUnit>(); }}) {
        // As the program attaches them: the error window keeps its size.
        qt::FormView& main = host_.attach(app_.mainForm(), qt::Sizing::Scales);
        new qt::PlotTools(main, app_.context(), &app_.spectrumExtras());
        for (toolkit::Form* form : {&app_.dirForm(), &app_.errorForm(), &app_.demoForm()}) {
            host_.attach(*form, form == &app_.errorForm() ? qt::Sizing::Fixed : qt::Sizing::Scales);
        }
        app_.start();
    }
    ~Session() { host_.release(); }

    bool ended() const { return gate_.ended(); }
    bool busy() const { return gate_.busy(); }
    bool started() const { return !gate_.ended() && app_.mainForm().visible(); }
    std::vector<QWidget*> windows() const {
        std::vector<QWidget*> out;
        for (toolkit::Form* form :
             {&app_.mainForm(), &app_.dirForm(), &app_.errorForm(), &app_.demoForm()}) {
            if (QWidget* w = host_.viewOf(*form); w != nullptr) {
                out.push_back(w);
            }
        }
        return out;
    }

private:
    toolkit::EventGate gate_;
    qt::ViewHost host_;
    QuickPlatform platform_;
    mutable core::App app_;
};

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        return 2;
    }
    qt::GuardedApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const fs::path root = fs::absolute(options.root);
    exercise::buildHostileTree(root);
    fs::create_directories(root / "stick");
    const platform::HostFileSystem files(platform::DriveMap({{'C', root}, {'D', root / "stick"}}));
    const fs::path workDir = root / "home" / "zentrova";
    fs::create_directories(workDir);
    const std::string workFolder = files.programPath(workDir);
    platform::seedWorkingFolder(options.data, workDir, workFolder);
    fs::current_path(workDir);

    std::mt19937 random(options.seed);
    long given = 0;
    long starts = 0;
    long shakes = 0;
    std::unique_ptr<Session> session;
    exercise::RandomUser user(
        random, [&session] { return session ? session->windows() : std::vector<QWidget*>{}; },
        [&session] { return !session || session->busy(); });

    const auto begun = std::chrono::steady_clock::now();
    const auto outOfTime = [&] {
        return options.seconds > 0 &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count() >
                   options.seconds;
    };
    std::function<void()> step = [&] {
        if (outOfTime()) {
            options.events = given; // the run ends here
        }
        if (given >= options.events) {
            QCoreApplication::exit(0); // every loop ends, message boxes' too
            return;
        }
        if (session && session->ended()) {
            return; // the program has ended: it is started again below
        }
        // The next step first: a message box opened by this one runs its own loop.
        QTimer::singleShot(0, step);
        if (user.act()) {
            ++given;
            if (given % 500 == 0) {
                exercise::shakeTree(root, random);
                ++shakes;
            }
            if (given % 10000 == 0) {
                std::cout << "zentrova-exercise: " << given << " events, " << starts
                          << " starts, resident " << residentKiB() << " KiB" << std::endl;
            }
        }
    };
    while (given < options.events) {
        session.reset();
        // Scheduled first: the start itself may open a message box.
        QTimer::singleShot(0, step);
        session = std::make_unique<Session>(files, workDir, workFolder);
        ++starts;
        if (session->ended() && !session->started()) {
            std::cerr << "zentrova-exercise: the program did not start on its working folder\n";
            return 1;
        }
        // The events may have run out in a message box of the start.
        if (!session->ended() && given < options.events) {
            QApplication::exec();
        }
    }
    session.reset();

    // The last start on the same working folder; a message it gives is answered.
    bool checking = true;
    std::function<void()> answer = [&] {
        if (!checking) {
            return;
        }
        if (QWidget* box = QApplication::activeModalWidget(); box != nullptr) {
            std::cout
                << "zentrova-exercise: the last start said: "
                << box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text().toStdString()
                << "\n";
            QTest::keyClick(box, Qt::Key_Escape);
        }
        QTimer::singleShot(10, answer);
    };
    QTimer::singleShot(0, answer);
    session = std::make_unique<Session>(files, workDir, workFolder);
    checking = false;
    const bool again = session->started();
    session.reset();
    std::cout << "zentrova-exercise: " << given << " events, " << starts << " starts, " << shakes
              << " changes of the tree, seed " << options.seed << "; the program "
              << (again ? "starts again" : "does NOT start again") << " on its working folder\n";
    return again ? 0 : 1;
}
