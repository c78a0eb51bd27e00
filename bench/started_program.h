#pragma once
// For benchmarks: the program started on the simulated unit in a temporary working
// folder, with the P-Zentrova unit chosen (not a first run), its windows on the
// offscreen screen.

#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/app.h"
#include "link/port_factory.h"
#include "platform/host_file_system.h"
#include "platform/working_folder.h"
#include "qt/qt_platform.h"
#include "qt/view_host.h"
#include "toolkit/event_gate.h"

namespace zentrova::bench {

namespace fs = std::filesystem;
namespace tk = zentrova::toolkit;

class StartedProgram {
public:
    StartedProgram() : files_(zentrova::platform::DriveMap::host()) {
        work_ = fs::temp_directory_path() / ("zentrova-bench-" + std::to_string(::getpid()));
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
            gate_, *platform_, files_, work_, files_.programPath(work_),
            [](zentrova::state::Int16 base) {
                return zentrova::link::openPort(zentrova::link::PortChoice::Simulated, base);
            }});
        for (tk::Form* f :
             {&app_->mainForm(), &app_->dirForm(), &app_->errorForm(), &app_->demoForm()}) {
            host_->attach(*f);
        }
        app_->start();
        QApplication::processEvents();
    }
    ~StartedProgram() {
        host_.reset();
        fs::remove_all(work_);
    }
    zentrova::core::App& app() { return *app_; }
    const zentrova::platform::HostFileSystem& files() const { return files_; }
    tk::EventGate& gate() { return gate_; }
    zentrova::qt::ViewHost& host() { return *host_; }
    tk::Timer& timer() { return app_->mainForm().get<tk::Timer>("Timer1"); }
    void click(tk::Control& control) {
        gate_.run([&control] { control.userClick(); });
    }

private:
    zentrova::platform::HostFileSystem files_;
    fs::path work_;
    tk::EventGate gate_;
    std::unique_ptr<zentrova::qt::ViewHost> host_;
    std::unique_ptr<zentrova::qt::QtPlatform> platform_;
    std::unique_ptr<zentrova::core::App> app_;
};

} // namespace zentrova::bench
