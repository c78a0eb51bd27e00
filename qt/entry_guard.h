#pragma once
// The program's side of every Qt entry point it defines: a slot or lambda connected to
// a signal, an event handler, a paint. What the program's code throws stops there,
// before it unwinds through Qt's own frames, which Qt does not promise to survive (a
// window may stop repainting, a button stay pressed). The end of the program ends the
// event loop; any other failure is logged and reported through the event gate (the
// error window) as one that no handler took care of, and the program goes on.
// GuardedApplication::notify stays the last resort, for what Qt's own code throws.
//
//     connect(button, &QPushButton::clicked, this, guardedSlot([this] { clear(); }));
//     void paintEvent(QPaintEvent*) override { guarded([&] { ... }); }
//     bool eventFilter(QObject* o, QEvent* e) override { return guarded(false, [&] { ... }); }

#include <utility>

namespace zentrova::toolkit {
class EventGate;
}

namespace zentrova::qt {

// The gate that reports what the entry points catch; the view host sets it for its
// lifetime. Without one, a failure is only logged.
void setEntryGate(toolkit::EventGate* gate);

// Takes care of the exception being handled: call only inside a catch block.
void reportEscaped() noexcept;

// Runs an entry point's body.
template <typename Body> void guarded(Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (...) {
        reportEscaped();
    }
}

// Runs an entry point's body that answers Qt; `fallback` is the answer when it fails.
template <typename Result, typename Body> Result guarded(Result fallback, Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        reportEscaped();
        return fallback;
    }
}

// A slot that runs `body` guarded, for a signal whose arguments it does not need.
template <typename Body> auto guardedSlot(Body body) {
    return [body = std::move(body)]() mutable { guarded(body); };
}

} // namespace zentrova::qt
