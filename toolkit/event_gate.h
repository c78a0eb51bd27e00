#pragma once
// One thread, no re-entry. Every user event and every timer tick enters the
// program through the gate. While any handler runs (also inside a message box or a
// wait, whose nested event loop may fire timers) a timer tick does nothing. The end
// of the program unwinds all running handlers and is reported once.

#include <exception>
#include <functional>
#include <string>

#include "toolkit/controls.h"

namespace zentrova::toolkit {

class EventGate {
public:
    // What a failure that is no std::exception is reported as.
    static constexpr const char* kUnknownFailure = "a failure of an unknown kind";

    bool busy() const { return depth_ > 0; }
    bool ended() const { return ended_; }
    int exitCode() const { return exitCode_; }

    // Called once when the program has ended and every handler has unwound.
    void onEnd(std::function<void(int exitCode)> f) { onEnd_ = std::move(f); }

    // Reports a failure that no handler took care of (the error window, in the
    // program), as a handler of its own; without one it is only logged.
    void onUnexpected(std::function<void(int code, const std::string& text)> f) {
        onUnexpected_ = std::move(f);
    }
    // Logs a failure that escaped a handler on standard error and reports it; the
    // program goes on. Used by the gate itself and by the view's last guard.
    void reportUnexpected(const std::exception& e);

    // Runs a handler for a user event or for the start of the program. Whatever it
    // throws, the handler counts as ended.
    void run(const std::function<void()>& handler);
    // Runs a timer's tick, unless a handler is in progress or the program has ended.
    // Returns whether the tick ran.
    bool tick(const Timer& timer);

private:
    int depth_ = 0;
    bool ended_ = false;
    int exitCode_ = 0;
    std::function<void(int)> onEnd_;
    std::function<void(int, const std::string&)> onUnexpected_;
    bool reporting_ = false;
};

} // namespace zentrova::toolkit
