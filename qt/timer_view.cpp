#include "qt/timer_view.h"

#include <algorithm>

#include "qt/entry_guard.h"
#include "qt/form_view.h"
#include "qt/frame_throttle.h"

namespace zentrova::qt {

TimerView::TimerView(toolkit::Timer& timer, FormView& view)
    : ControlView(timer, view), timer_(timer) {
    connect(&qtimer_, &QTimer::timeout, this, guardedSlot([this] {
        formView().gate().tick(timer_);
        const int ms = intervalNow();
        if (qtimer_.isActive() && qtimer_.interval() != ms) {
            qtimer_.setInterval(ms);
        }
    }));
}

int TimerView::intervalNow() const {
    if (timer_.idle()) {
        return std::max(timer_.interval(), kIdleIntervalMs);
    }
    if (timer_.displayPaced()) {
        return std::max(timer_.interval(), screenFramePeriodMs());
    }
    return timer_.interval();
}

void TimerView::place() {
    const bool run = timer_.enabled() && timer_.interval() > 0;
    if (!run) {
        qtimer_.stop();
        return;
    }
    const int ms = intervalNow();
    if (!qtimer_.isActive() || qtimer_.interval() != ms) {
        qtimer_.start(ms);
    }
}

} // namespace zentrova::qt
