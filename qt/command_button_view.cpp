#include "qt/command_button_view.h"

#include "qt/colors.h"
#include "qt/form_view.h"

namespace zentrova::qt {

CommandButtonView::CommandButtonView(toolkit::CommandButton& button, FormView& view)
    : ControlView(button, view), button_(button), widget_(new ColourButton(&view)) {
    widget_->setAutoDefault(false);
    forwardClicks(widget_);
}

void CommandButtonView::applyCaption() {
    widget_->setText(QString::fromStdString(button_.caption()));
}

void CommandButtonView::applyColors() {
    const auto fore = button_.foreColor();
    widget_->setTextColour(fore == toolkit::colors::ButtonText
                               ? widget_->palette().color(QPalette::ButtonText)
                               : toQColor(fore));
    if (button_.graphical()) {
        widget_->setFace(isButtonFace(button_.backColor())
                             ? widget_->palette().color(QPalette::Button)
                             : toQColor(button_.backColor()));
    } else {
        widget_->setFace(std::nullopt);
    }
}

} // namespace zentrova::qt
