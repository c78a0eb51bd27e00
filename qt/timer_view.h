#pragma once
// A timer runs while its model is enabled and has an interval. Each timeout goes
// through the event gate, which drops it while any handler runs (a message box or a
// wait included) and after the program has ended.

#include <QTimer>

#include "qt/control_view.h"
#include "toolkit/controls.h"

namespace zentrova::qt {

class TimerView : public ControlView {
public:
    TimerView(toolkit::Timer& timer, FormView& view);
    void place() override;

private:
    toolkit::Timer& timer_;
    QTimer qtimer_;
};

} // namespace zentrova::qt
