#include "qt/timer_view.h"

#include "qt/form_view.h"

namespace zentrova::qt {

TimerView::TimerView(toolkit::Timer& timer, FormView& view)
    : ControlView(timer, view), timer_(timer) {
    connect(&qtimer_, &QTimer::timeout, this, [this] { formView().gate().tick(timer_); });
}

void TimerView::place() {
    const bool run = timer_.enabled() && timer_.interval() > 0;
    if (!run) {
        qtimer_.stop();
        return;
    }
    if (!qtimer_.isActive() || qtimer_.interval() != timer_.interval()) {
        qtimer_.start(timer_.interval());
    }
}

} // namespace zentrova::qt
