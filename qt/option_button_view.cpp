#include "qt/option_button_view.h"

#include "qt/form_view.h"
#include "qt/indicator_style.h"

namespace zentrova::qt {

OptionButtonView::OptionButtonView(toolkit::OptionButton& button, FormView& view)
    : ControlView(button, view), button_(button), widget_(new ModelRadioButton(&view)) {
    widget_->setStyle(indicatorStyle());
    widget_->setAutoExclusive(false);
    forwardClicks(widget_);
}

void OptionButtonView::applyCaption() {
    widget_->setText(QString::fromStdString(button_.caption()));
}

void OptionButtonView::applyValue() {
    widget_->setChecked(button_.value());
}

} // namespace zentrova::qt
