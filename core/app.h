#pragma once
// The application: the shared state, the windows, the platform services and every
// subsystem's handlers, wired together once. The view only renders the forms and
// forwards the user's actions through the gate.

#include <filesystem>
#include <memory>
#include <string>

#include "demo/demonstration.h"
#include "disk/disk_path.h"
#include "measure/spectrum_extras.h"
#include "state/context.h"
#include "toolkit/event_gate.h"
#include "toolkit/file_writer.h"

namespace zentrova::core {

struct AppSetup {
    // Every user event and timer tick enters through the gate, which the view shares.
    toolkit::EventGate& gate;
    toolkit::PlatformServices& platform;
    const toolkit::FileSystem& fs;
    // The working folder with the support files, on the host and in the program's path
    // form ("C:\home\user\.local\share\zentrova"); the lists start there.
    std::filesystem::path workDir;
    std::string workFolder;
    state::PortOpener openPort;
    // Writes the program's files; the host's atomic writer when null.
    toolkit::FileWriter* writer = nullptr;
};

class App {
public:
    explicit App(AppSetup setup);
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Runs the start-up sequence through the gate, then shows the main window. After a
    // fatal start the gate reports the end of the program.
    void start();

    state::ZentrovaModule1& state() { return *state_; }
    toolkit::Form& mainForm() { return *main_; }
    toolkit::Form& dirForm() { return *dir_; }
    toolkit::Form& errorForm() { return *error_; }
    toolkit::Form& demoForm() { return *demo_; }
    demo::Demonstration& demonstration() { return *demonstration_; }
    disk::DiskPath& diskPath() { return *disk_; }
    toolkit::EventGate& gate() { return gate_; }
    state::Context& context() { return context_; }
    // The spectrum's average, peak hold and markers.
    measure::SpectrumExtras& spectrumExtras() { return extras_; }

private:
    void wire();

    std::unique_ptr<toolkit::FileWriter> ownWriter_;
    std::unique_ptr<state::ZentrovaModule1> state_;
    std::unique_ptr<toolkit::Form> main_;
    std::unique_ptr<toolkit::Form> dir_;
    std::unique_ptr<toolkit::Form> error_;
    std::unique_ptr<toolkit::Form> demo_;
    state::Context context_;
    std::unique_ptr<demo::Demonstration> demonstration_;
    std::unique_ptr<disk::DiskPath> disk_;
    measure::SpectrumExtras extras_;
    toolkit::EventGate& gate_;
};

} // namespace zentrova::core
