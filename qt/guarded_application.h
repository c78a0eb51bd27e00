#pragma once
// The program's QApplication. Its notify() is the one place every Qt event passes
// through, and the last resort: each entry point the program defines catches what its
// own code throws (qt/entry_guard.h), and what still escapes Qt's frames is logged and
// reported through the program's event gate, and the event loop goes on. Without it,
// an exception in a Qt callback ends the program.

#include <QApplication>

#include "toolkit/event_gate.h"

namespace zentrova::qt {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    ~GuardedApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // The gate that reports what escapes, here and at every entry point; the view host
    // sets it for its lifetime.
    static void setGate(toolkit::EventGate* gate);
};

} // namespace zentrova::qt
