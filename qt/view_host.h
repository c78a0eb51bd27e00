#pragma once
// The Qt side of the program: gives each form its window and its canvas, and ends
// the Qt event loop when the program ends.
//
// Wiring in the program's main():
//
//     QApplication app(argc, argv);
//     toolkit::EventGate gate;
//     qt::ViewHost host(gate);             // takes the gate's onEnd (see below)
//     qt::QtPlatform platform(host, launcher);
//     App zentrova(platform, gate, ...);   // the forms, built in full
//     host.keepSizesIn(settings);          // optional: remembers enlarged windows
//     host.attach(mainForm, Sizing::Scales); ...  // every form, before start-up runs
//     gate.run([&] { zentrova.start(); }); // start-up may end the program already
//     return host.exec();                  // the windows go before the forms do
//
// A window observes its form and its form's controls: attach a form once all its
// controls are added, and let the windows go (exec() or release()) before the forms.
//
// The end of the program: QtPlatform::endProgram closes every window and throws
// ProgramEnd; the gate unwinds all running handlers and calls its onEnd, which the
// host sets to QCoreApplication::exit(code). An end during start-up, before the event
// loop runs, is remembered by the gate, and exec() then returns its code without
// entering the loop. An app that needs its own onEnd must call
// QCoreApplication::exit(code) from it as well.

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

#include "qt/form_view.h"
#include "toolkit/event_gate.h"
#include "toolkit/form.h"

class QSettings;

namespace zentrova::qt {

class ViewHost {
public:
    explicit ViewHost(toolkit::EventGate& gate);
    ~ViewHost();
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;

    // Where the sizes of the windows that scale are kept, each under its form's name:
    // a window attached later opens at the size it last had, and every change of its
    // size is kept. Set before attaching; the settings outlive the host.
    void keepSizesIn(QSettings* settings) { sizes_ = settings; }
    // The program's own user settings: zentrova/zentrova.conf in $XDG_CONFIG_HOME
    // (~/.config).
    static std::unique_ptr<QSettings> userSettings();
    // The key under which a form's window size is kept.
    static QString sizeKey(const toolkit::Form& form);

    // Gives the form its window and makes the window's image its canvas. The window
    // shows when the form does; one that scales may be enlarged.
    FormView& attach(toolkit::Form& form, Sizing sizing = Sizing::Fixed);

    FormView* viewOf(const toolkit::Form& form) const;
    QWidget* widgetOf(const toolkit::Control& control) const;
    // The window's client area as it looks now, at the screen's pixel ratio.
    QImage grab(const toolkit::Form& form) const;

    // Closes every window without asking the forms.
    void closeAll();
    // Runs the event loop until the program ends, then lets the windows go; returns
    // the program's exit code.
    int exec();
    // Lets every window go; the forms stay as they are.
    void release();

private:
    // A report still waiting for its answer goes back in front of a window just shown.
    void keepReportsInFront(const FormView& front);

    // Opens a window that scales at its kept size, and keeps each new size.
    void rememberSize(FormView& view);

    toolkit::EventGate& gate_;
    QSettings* sizes_ = nullptr;
    std::vector<std::unique_ptr<FormView>> views_;
};

} // namespace zentrova::qt
