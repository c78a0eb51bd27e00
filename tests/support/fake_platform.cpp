#include "tests/support/fake_platform.h"

#include "toolkit/control.h"
#include "toolkit/failure.h"
#include "toolkit/form.h"

namespace zentrova::testing {

toolkit::MsgAnswer FakePlatform::messageBox(const std::string& text, toolkit::MsgIcon icon,
                                            toolkit::MsgButtons buttons) {
    messages.push_back({text, icon, buttons, beeps});
    if (onMessage) {
        onMessage(messages.back());
    }
    if (answers.empty()) {
        return toolkit::MsgAnswer::Ok;
    }
    const auto a = answers.front();
    answers.pop_front();
    return a;
}

double FakePlatform::monotonicSeconds() const {
    auto* self = const_cast<FakePlatform*>(this);
    self->monotonic += autoAdvance;
    return monotonic;
}

void FakePlatform::wait(double seconds) {
    waits.push_back(seconds);
    if (onWait) {
        onWait(seconds);
    }
    monotonic += seconds;
}

void FakePlatform::startTextViewer(const std::string& hostPath) {
    if (viewerFails) {
        // As the host's, when no viewer is installed.
        throw toolkit::Failure(toolkit::failure_codes::FileNotFound,
                               "No text viewer found (tried xdg-open, gedit)");
    }
    viewerFiles.push_back(hostPath);
}

void FakePlatform::repaint(const toolkit::Control& control) {
    repainted.push_back(control.qualifiedName());
}

void FakePlatform::repaint(const toolkit::Form& form) {
    repainted.push_back(form.name());
}

void FakePlatform::endProgram(int code) {
    ended = true;
    exitCode = code;
    throw toolkit::ProgramEnd{code};
}

} // namespace zentrova::testing
