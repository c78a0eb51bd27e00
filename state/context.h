#pragma once
// What every handler of the program works with: the shared state record, the windows,
// the platform services, the port, and the procedures that one subsystem calls in
// another. The application wires the procedures when it is built; a procedure whose
// subsystem is not present does nothing.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "state/shown_batch.h"
#include "state/zentrova_module1.h"
#include "toolkit/file_system.h"
#include "toolkit/file_writer.h"
#include "toolkit/form.h"
#include "toolkit/platform_services.h"
#include "toolkit/port_io.h"

namespace zentrova::state {

// Opens the port backend for the base read from the settings.
using PortOpener = std::function<std::unique_ptr<toolkit::PortIO>(Int16 base)>;

struct Procedures {
    std::function<void()> showinput;
    std::function<void()> Analysis;
    std::function<void()> AcquireBatch;
    std::function<void()> PlotDisk;
    std::function<void()> ResetUnit;
    std::function<void()> SinglePlot_Click;
    std::function<void()> ShowScale;
    // Saves Samples(1..count) as the analyser's own sample file in the working folder.
    // Throws toolkit::Failure, with ErrorContext naming the file, when it cannot.
    std::function<void(int count)> saveBatch;
    std::function<void()> dirshow;
    // Reports a failure in the error window and returns at once.
    std::function<void(int code, const std::string& description)> waitresponse;
    // Closes every open file (the playback file among them).
    std::function<void()> closeAllFiles;
    // The unit or the disk became the data source: the sound card lets its stream go.
    std::function<void()> otherSourceTaken;
};

struct Context {
    ZentrovaModule1& m;
    toolkit::PlatformServices& platform;
    const toolkit::FileSystem& fs;
    // Every file the program writes is written through it, whole or not at all.
    toolkit::FileWriter& writer;
    toolkit::Form& main;
    toolkit::Form& dir;
    std::filesystem::path workDir;
    PortOpener openPort;
    std::unique_ptr<toolkit::PortIO> port;
    Procedures call;
    // The working folder in the program's path form ("C:\HOME\ANNA\ZENTROVA").
    std::string workFolder{};
    // The batch in Samples: its source, rate and time (see ShownBatch).
    ShownBatch shown{};

    std::filesystem::path supportFile(const char* name) const { return workDir / name; }
    // Runs a procedure when its subsystem is wired.
    static void run(const std::function<void()>& f) {
        if (f) {
            f();
        }
    }
};

} // namespace zentrova::state
