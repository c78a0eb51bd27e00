#include "qt/entry_guard.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "toolkit/event_gate.h"
#include "toolkit/failure.h"

namespace zentrova::qt {

namespace {

toolkit::EventGate* entryGate = nullptr;

void report(const std::exception& e) {
    if (entryGate != nullptr) {
        entryGate->reportUnexpected(e);
    } else {
        std::fprintf(stderr, "zentrova: unhandled failure: %s\n", e.what());
    }
}

} // namespace

void setEntryGate(toolkit::EventGate* gate) {
    entryGate = gate;
}

void reportEscaped() noexcept {
    try {
        try {
            throw;
        } catch (const toolkit::ProgramEnd& end) {
            // The end of the program outside any handler: end the loop as the gate would.
            QCoreApplication::exit(end.exitCode);
        } catch (const std::exception& e) {
            report(e);
        } catch (...) {
            report(std::runtime_error(toolkit::EventGate::kUnknownFailure));
        }
    } catch (const toolkit::ProgramEnd& end) {
        QCoreApplication::exit(end.exitCode); // the report itself ended the program
    } catch (...) {
        std::fputs("zentrova: a failure could not be reported\n", stderr);
    }
}

} // namespace zentrova::qt
