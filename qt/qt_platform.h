#pragma once
// The platform services of the desktop program, on Qt.

#include <ctime>
#include <functional>
#include <string>

#include "toolkit/platform_services.h"

namespace zentrova::qt {

class ViewHost;

class QtPlatform : public toolkit::PlatformServices {
public:
    // Starts the text viewer on a host file without waiting; throws Failure when it
    // cannot.
    using ViewerLauncher = std::function<void(const std::string& hostPath)>;

    // The program passes the host's viewer; without a launcher (view tests, benchmarks)
    // no viewer starts and startTextViewer fails.
    explicit QtPlatform(ViewHost& host, ViewerLauncher launcher = {});

    toolkit::MsgAnswer messageBox(const std::string& text, toolkit::MsgIcon icon,
                                  toolkit::MsgButtons buttons) override;
    void beep() override;
    toolkit::DateTime now() const override;
    double monotonicSeconds() const override;
    void wait(double seconds) override;
    void startTextViewer(const std::string& hostPath) override;
    void repaint(const toolkit::Control& control) override;
    void repaint(const toolkit::Form& form) override;
    // Measured with the font itself, as a word-wrapped label lays the text out.
    int textHeight(const std::string& text, const toolkit::Font& font,
                   int widthTwips) const override;
    [[noreturn]] void endProgram(int exitCode) override;

private:
    ViewHost& host_;
    ViewerLauncher launcher_;
    mutable std::time_t shownSecond_ = -1; // the second now() last worked out
    mutable toolkit::DateTime shown_;
};

} // namespace zentrova::qt
