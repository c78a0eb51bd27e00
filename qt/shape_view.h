#pragma once
// A shape has no widget: the window paints it under its drawing. Any change of the
// shape repaints the part of the window it covered and covers now.

#include <QPainter>
#include <QRect>

#include "qt/control_view.h"
#include "toolkit/controls.h"

namespace zentrova::qt {

class ShapeView : public ControlView {
public:
    ShapeView(toolkit::Shape& shape, FormView& view);
    void place() override;
    // Paints the shape, when it shows and lies in the area being painted.
    void paint(QPainter& painter, const QRect& area) const;

private:
    const toolkit::Shape& shape_;
    QRect box_;
    bool shown_ = false;
};

} // namespace zentrova::qt
