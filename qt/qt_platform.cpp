#include "qt/qt_platform.h"

#include <QFontMetrics>

#include "qt/fonts.h"
#include "qt/geometry.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <chrono>
#include <ctime>

#include "qt/message_box.h"
#include "qt/view_host.h"
#include "toolkit/failure.h"

namespace zentrova::qt {

QtPlatform::QtPlatform(ViewHost& host, ViewerLauncher launcher)
    : host_(host), launcher_(std::move(launcher)) {}

int QtPlatform::textHeight(const std::string& text, const toolkit::Font& font,
                           int widthTwips) const {
    const QFontMetrics metrics(toQFont(font));
    const QRect box(0, 0, toPixels(widthTwips), 1 << 20);
    const QRect needed = metrics.boundingRect(box, Qt::TextWordWrap, messageText(text));
    return (needed.height() + 1) * toolkit::kTwipsPerPixel;
}

toolkit::MsgAnswer QtPlatform::messageBox(const std::string& text, toolkit::MsgIcon icon,
                                          toolkit::MsgButtons buttons) {
    return showMessageBox(text, icon, buttons);
}

void QtPlatform::beep() {
    QApplication::beep();
}

toolkit::DateTime QtPlatform::now() const {
    // Every batch drawn shows the time; the local date and time are worked out again
    // only when the clock has passed into another second.
    const std::time_t second =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    if (second != shownSecond_) {
        const QDateTime local = QDateTime::fromSecsSinceEpoch(second);
        const QDate d = local.date();
        const QTime t = local.time();
        shown_ = {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
        shownSecond_ = second;
    }
    return shown_;
}

double QtPlatform::monotonicSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void QtPlatform::wait(double seconds) {
    // Paint and timer events are handled (the gate drops the ticks, since the
    // waiting handler still runs); user input waits until the handler has ended.
    // The timer only wakes the event dispatcher when the time is up.
    const double end = monotonicSeconds() + seconds;
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    for (double left = seconds; left > 0; left = end - monotonicSeconds()) {
        wake.start(static_cast<int>(left * 1000.0)); // the last part of a millisecond spins
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
    }
}

void QtPlatform::startTextViewer(const std::string& hostPath) {
    if (!launcher_) {
        throw toolkit::Failure(toolkit::failure_codes::FileNotFound, "File not found");
    }
    launcher_(hostPath);
}

void QtPlatform::repaint(const toolkit::Control& control) {
    if (control.form() == nullptr) {
        return;
    }
    if (FormView* view = host_.viewOf(*control.form()); view != nullptr) {
        view->repaintControl(control);
    }
}

void QtPlatform::repaint(const toolkit::Form& form) {
    if (FormView* view = host_.viewOf(form); view != nullptr) {
        view->repaint();
    }
}

void QtPlatform::endProgram(int exitCode) {
    host_.closeAll();
    throw toolkit::ProgramEnd{exitCode};
}

} // namespace zentrova::qt
