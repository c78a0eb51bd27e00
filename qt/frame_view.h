#pragma once
// A frame: a container whose controls are placed relative to it and shown only
// while it is. A bordered frame shows its caption on a group box; a borderless one
// draws nothing. When it moves, hides or is disabled, its controls follow.

#include <QGroupBox>

#include "qt/control_view.h"
#include "toolkit/controls.h"

namespace zentrova::qt {

class FrameView : public ControlView {
public:
    FrameView(toolkit::Frame& frame, FormView& view);
    QWidget* widget() const override { return widget_; }
    void apply(toolkit::Property property) override;

protected:
    void applyCaption() override;

private:
    toolkit::Frame& frame_;
    QGroupBox* widget_ = nullptr;
};

} // namespace zentrova::qt
