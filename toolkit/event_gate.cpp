#include "toolkit/event_gate.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "toolkit/failure.h"

namespace zentrova::toolkit {

void EventGate::run(const std::function<void()>& handler) {
    if (ended_) {
        return;
    }
    ++depth_;
    try {
        handler();
    } catch (const ProgramEnd& end) {
        --depth_;
        ended_ = true;
        exitCode_ = end.exitCode;
        if (depth_ > 0) {
            throw; // an outer handler is still running: unwind it too
        }
        if (onEnd_) {
            onEnd_(exitCode_);
        }
        return;
    } catch (const std::exception& e) {
        // A failure that no handler took care of: report it and keep the program up.
        --depth_;
        reportUnexpected(e);
        return;
    } catch (...) {
        // Not even a std::exception: the same, under a name of its own.
        --depth_;
        reportUnexpected(std::runtime_error(kUnknownFailure));
        return;
    }
    --depth_;
}

void EventGate::reportUnexpected(const std::exception& e) {
    const auto* failure = dynamic_cast<const Failure*>(&e);
    const int code = failure != nullptr ? failure->code() : 51; // 51: internal error
    std::fprintf(stderr, "zentrova: unhandled failure %d: %s\n", code, e.what());
    if (!onUnexpected_ || reporting_ || ended_) {
        return; // a report that fails itself is not reported again
    }
    reporting_ = true;
    const std::string text = e.what();
    run([this, code, &text] { onUnexpected_(code, text); });
    reporting_ = false;
}

bool EventGate::tick(const Timer& timer) {
    if (busy() || ended_ || !timer.enabled()) {
        return false;
    }
    run([&timer] { timer.tick(); });
    return true;
}

} // namespace zentrova::toolkit
