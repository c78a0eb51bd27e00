#include "qt/shape_view.h"

#include "qt/form_view.h"

namespace zentrova::qt {

ShapeView::ShapeView(toolkit::Shape& shape, FormView& view) : ControlView(shape, view) {}

void ShapeView::place() {
    const QRect now = formView().placeOf(control());
    formView().update(painted_.united(now));
    painted_ = now;
}

} // namespace zentrova::qt
