#include "qt/guarded_application.h"

#include <QCoreApplication>
#include <exception>
#include <cstdio>

#include "toolkit/failure.h"

namespace zentrova::qt {

namespace {

toolkit::EventGate* currentGate = nullptr;

} // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

GuardedApplication::~GuardedApplication() = default;

void GuardedApplication::setGate(toolkit::EventGate* gate) {
    currentGate = gate;
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const toolkit::ProgramEnd& end) {
        // The end of the program outside any handler: end the loop as the gate would.
        QCoreApplication::exit(end.exitCode);
    } catch (const std::exception& e) {
        if (currentGate != nullptr) {
            currentGate->reportUnexpected(e);
        } else {
            std::fprintf(stderr, "zentrova: unhandled failure: %s\n", e.what());
        }
    } catch (...) {
        std::fputs("zentrova: unhandled failure of an unknown kind\n", stderr);
    }
    return false;
}

} // namespace zentrova::qt
