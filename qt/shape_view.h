#pragma once
// A shape has no widget: the window paints it under its drawing. Any change of the
// shape repaints the part of the window it covered and covers now.

#include <QRect>

#include "qt/control_view.h"
#include "toolkit/controls.h"

namespace zentrova::qt {

class ShapeView : public ControlView {
public:
    ShapeView(toolkit::Shape& shape, FormView& view);
    void place() override;

private:
    QRect painted_;
};

} // namespace zentrova::qt
