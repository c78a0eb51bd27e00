#include "qt/frame_throttle.h"

#include "qt/entry_guard.h"
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace zentrova::qt {

FrameThrottle::FrameThrottle(int periodMs, std::function<void()> show)
    : periodMs_(periodMs), show_(std::move(show)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, guardedSlot([this] {
        sinceShown_.start();
        show_();
    }));
}

void FrameThrottle::request() {
    if (timer_.isActive()) {
        return;
    }
    const qint64 since = sinceShown_.isValid() ? sinceShown_.elapsed() : periodMs_;
    timer_.start(static_cast<int>(std::max<qint64>(0, periodMs_ - since)));
}

int screenFramePeriodMs() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double hz = screen != nullptr ? screen->refreshRate() : 60.0;
    return std::clamp(static_cast<int>(std::ceil(1000.0 / (hz > 1 ? hz : 60.0))), 4, 50);
}

} // namespace zentrova::qt
