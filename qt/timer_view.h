#pragma once
// A timer runs while its model is enabled and has an interval. Each timeout goes
// through the event gate, which drops it while any handler runs (a message box or a
// wait included) and after the program has ended. While its model says a tick would
// find nothing to do, it ticks at most every kIdleIntervalMs, so that a program left
// waiting costs next to no processor time; the first tick that finds work brings the
// interval back. While its model says a tick only feeds the screen (a file's
// playback), it ticks at most once per frame of the screen.

#include <QTimer>

#include "qt/control_view.h"
#include "toolkit/controls.h"

namespace zentrova::qt {

class TimerView : public ControlView {
public:
    static constexpr int kIdleIntervalMs = 50;

    TimerView(toolkit::Timer& timer, FormView& view);
    void place() override;

private:
    int intervalNow() const;

    toolkit::Timer& timer_;
    QTimer qtimer_;
};

} // namespace zentrova::qt
