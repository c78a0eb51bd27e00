#include "qt/guarded_application.h"

#include <QCoreApplication>
#include <cstdio>

#include "qt/entry_guard.h"
#include "toolkit/failure.h"

namespace zentrova::qt {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

GuardedApplication::~GuardedApplication() = default;

void GuardedApplication::setGate(toolkit::EventGate* gate) {
    setEntryGate(gate);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const toolkit::ProgramEnd& end) {
        QCoreApplication::exit(end.exitCode); // the end of the program, not a failure
    } catch (...) {
        // Every entry point of the program's own catches what its code throws; this
        // came through Qt's frames.
        std::fputs("zentrova: a failure reached Qt's event loop\n", stderr);
        reportEscaped();
    }
    return false;
}

} // namespace zentrova::qt
