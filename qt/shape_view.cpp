#include "qt/shape_view.h"

#include "qt/form_view.h"
#include "qt/shape_painter.h"

namespace zentrova::qt {

ShapeView::ShapeView(toolkit::Shape& shape, FormView& view)
    : ControlView(shape, view), shape_(shape) {}

void ShapeView::place() {
    const QRect now = formView().placeOf(shape_);
    shown_ = formView().shown(shape_);
    formView().update(box_.united(now));
    box_ = now;
}

void ShapeView::paint(QPainter& painter, const QRect& area) const {
    if (shown_ && box_.intersects(area)) {
        paintShape(painter, shape_, box_, formView().scale());
    }
}

} // namespace zentrova::qt
