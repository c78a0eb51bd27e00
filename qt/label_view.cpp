#include "qt/label_view.h"

#include "qt/form_view.h"

namespace zentrova::qt {

LabelView::LabelView(toolkit::Label& label, FormView& view)
    : ControlView(label, view), label_(label), widget_(new QLabel(&view)) {
    widget_->setTextFormat(Qt::PlainText);
    widget_->setWordWrap(true);
    widget_->setMargin(0);
    widget_->setIndent(0);
    forwardMouseClicks(widget_);
}

void LabelView::applyCaption() {
    widget_->setText(QString::fromStdString(label_.caption()));
}

void LabelView::applyStyle() {
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (label_.alignment() == toolkit::Alignment::Center) {
        horizontal = Qt::AlignHCenter;
    } else if (label_.alignment() == toolkit::Alignment::Right) {
        horizontal = Qt::AlignRight;
    }
    widget_->setAlignment(horizontal | Qt::AlignTop);
}

void LabelView::applyColors() {
    showColors(QPalette::WindowText, QPalette::Window, !label_.transparent());
}

} // namespace zentrova::qt
