#include "toolkit/event_gate.h"

#include <exception>
#include <iostream>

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
            throw;  // an outer handler is still running: unwind it too
        }
        if (onEnd_) {
            onEnd_(exitCode_);
        }
        return;
    } catch (const std::exception& e) {
        // A failure that no handler took care of: report it and keep the program up.
        std::cerr << "zentrova: unhandled failure: " << e.what() << '\n';
    }
    --depth_;
}

bool EventGate::tick(const Timer& timer) {
    if (busy() || ended_ || !timer.enabled()) {
        return false;
    }
    run([&timer] { timer.tick(); });
    return true;
}

}  // namespace zentrova::toolkit
