#include "core/app.h"

#include "core/dir_form.h"
#include "core/error_window.h"
#include "core/home_drive.h"
#include "core/main_form.h"
#include "core/main_window.h"
#include "core/plot_procedures.h"
#include "core/startup.h"
#include "demo/demo_form.h"
#include "disk/batch_saver.h"
#include "disk/directory_nav.h"
#include "link/link_handlers.h"
#include "link/port_notice.h"
#include "platform/atomic_file.h"
#include "state/settings_writer.h"
#include "state/text_lines.h"

namespace zentrova::core {

namespace tk = toolkit;

namespace {

// The lists start on the working folder's drive and folder, before any handler is
// wired, as the platform's lists start on the current drive and folder.
void placeListsAt(tk::Form& main, tk::Form& dir, const std::string& folder) {
    main.get<tk::DriveList>("Drive1").setDrive(folder);
    dir.get<tk::DriveList>("Drive1").setDrive(folder);
    dir.get<tk::DirList>("Dir1").setPath(folder);
    dir.get<tk::FileList>("File1").setPath(folder);
}

// Saves the batch in the working folder, named from the time of saving.
void saveBatch(state::Context& c, int count) {
    disk::RateButtons rates{};
    for (int k = 0; k < 5; ++k) {
        rates[static_cast<std::size_t>(k)] = c.main.get<tk::OptionButton>("Option1", k).value();
    }
    disk::saveBatch(c.m, count, rates, c.platform.now(), c.workDir, c.writer, c.call.closeAllFiles);
}

} // namespace

App::App(AppSetup setup)
    : ownWriter_(setup.writer != nullptr ? nullptr
                                         : std::make_unique<platform::AtomicFileWriter>()),
      state_(std::make_unique<state::ZentrovaModule1>()), main_(buildMainForm(setup.fs)),
      dir_(buildDirForm(setup.fs)), error_(buildErrorForm()), demo_(demo::buildDemoForm()),
      context_{*state_,       setup.platform,
               setup.fs,      setup.writer != nullptr ? *setup.writer : *ownWriter_,
               *main_,        *dir_,
               setup.workDir, std::move(setup.openPort),
               nullptr,       {}},
      gate_(setup.gate) {
    context_.workFolder = setup.workFolder;
    demo_->setOwner(main_.get()); // opened from the main window's Demo button
    placeListsAt(*main_, *dir_, setup.workFolder);
    wire();
}

void App::wire() {
    state::Context& c = context_;
    c.call.dirshow = [&c] { disk::dirshow(c); };
    c.call.showinput = [&c] { showinput(c); };
    c.call.Analysis = [this] { Analysis(context_, extras_); };
    c.call.ShowScale = [&c] { ShowScale(c); };
    c.call.saveBatch = [&c](int count) { saveBatch(c, count); };
    c.call.waitresponse = [this](int code, const std::string& description) {
        waitresponse(context_, *error_, code, description);
    };
    wireErrorWindow(c, *error_);
    // The last guard: a failure that escaped its handler is shown, and the program goes on.
    gate_.onUnexpected([this](int code, const std::string& text) {
        context_.m.ErrorContext = kUnexpectedContext;
        waitresponse(context_, *error_, code, text);
    });
    wireMainWindow(c);
    wireHomeDrive(c);
    link::wireLink(c);
    disk::wireDirectoryNavigation(c);
    wireDisplayOptions(c);
    demonstration_ = std::make_unique<demo::Demonstration>(c, *demo_);
    disk_ = std::make_unique<disk::DiskPath>(disk::DiskPath{c, {}});
    disk::wireDiskPath(*disk_);
}

void App::start() {
    gate_.run([this] {
        Form_Load(context_);
        main_->show();
        // In front of the window just shown, so that it cannot be missed.
        link::tellWhySimulated(context_);
    });
}

} // namespace zentrova::core
