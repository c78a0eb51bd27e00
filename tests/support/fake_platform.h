#pragma once
// Platform services for tests: scripted message-box answers, a counted beep, and a
// clock that the test moves, so that one-second timeouts and waits run instantly.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/platform_services.h"

namespace zentrova::testing {

class FakePlatform : public toolkit::PlatformServices {
public:
    struct Message {
        std::string text;
        toolkit::MsgIcon icon;
        toolkit::MsgButtons buttons;
        int beepsBefore; // beeps sounded before the box was shown
    };

    toolkit::MsgAnswer messageBox(const std::string& text, toolkit::MsgIcon icon,
                                  toolkit::MsgButtons buttons) override;
    void beep() override { ++beeps; }
    toolkit::DateTime now() const override { return clock; }
    double monotonicSeconds() const override;
    void wait(double seconds) override;
    void startTextViewer(const std::string& hostPath) override;
    void repaint(const toolkit::Control& control) override;
    void repaint(const toolkit::Form& form) override;
    [[noreturn]] void endProgram(int exitCode) override;

    // Scripted answers, used in order; Ok once they run out.
    std::deque<toolkit::MsgAnswer> answers;
    // Called while a message box is "open", as the user's time at it.
    std::function<void(const Message&)> onMessage;

    std::vector<Message> messages;
    int beeps = 0;
    toolkit::DateTime clock{2001, 12, 15, 14, 30, 5};
    double monotonic = 1000.0;
    // Every monotonicSeconds() call moves the clock on by this much, so that loops
    // bounded by a timeout end without real waiting.
    double autoAdvance = 0.0;
    std::vector<double> waits;
    // Called at the start of every wait, as the time that passes in it.
    std::function<void(double seconds)> onWait;
    std::vector<std::string> viewerFiles;
    bool viewerFails = false;
    std::vector<std::string> repainted;
    bool ended = false;
    int exitCode = -1;
};

} // namespace zentrova::testing
