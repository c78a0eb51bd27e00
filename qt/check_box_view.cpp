#include "qt/check_box_view.h"

#include "qt/form_view.h"
#include "qt/indicator_style.h"

namespace zentrova::qt {

CheckBoxView::CheckBoxView(toolkit::CheckBox& box, FormView& view)
    : ControlView(box, view), box_(box), widget_(new ModelCheckBox(&view)) {
    widget_->setStyle(indicatorStyle());
    widget_->setTristate(true);
    if (box_.captionLeft()) {
        widget_->setLayoutDirection(Qt::RightToLeft);
    }
    forwardClicks(widget_);
}

void CheckBoxView::applyCaption() {
    widget_->setText(QString::fromStdString(box_.caption()));
}

void CheckBoxView::applyValue() {
    Qt::CheckState state = Qt::Unchecked;
    if (box_.value() == 1) {
        state = Qt::Checked;
    } else if (box_.value() == 2) {
        state = Qt::PartiallyChecked;
    }
    widget_->setCheckState(state);
}

} // namespace zentrova::qt
