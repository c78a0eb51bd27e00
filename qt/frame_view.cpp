#include "qt/frame_view.h"

#include "qt/form_view.h"

namespace zentrova::qt {

FrameView::FrameView(toolkit::Frame& frame, FormView& view)
    : ControlView(frame, view), frame_(frame) {
    if (frame_.border()) {
        widget_ = new QGroupBox(&view);
        widget_->lower(); // under every control, also those made before it
    }
}

void FrameView::apply(toolkit::Property property) {
    ControlView::apply(property);
    using toolkit::Property;
    if (property == Property::Geometry || property == Property::Visible ||
        property == Property::Enabled) {
        formView().placeControls();
    }
}

void FrameView::applyCaption() {
    widget_->setTitle(QString::fromStdString(frame_.caption()));
}

} // namespace zentrova::qt
