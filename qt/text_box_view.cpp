#include "qt/text_box_view.h"

#include <QApplication>

#include "qt/colors.h"
#include "qt/form_view.h"

namespace zentrova::qt {

TextBoxView::TextBoxView(toolkit::TextBox& box, FormView& view)
    : ControlView(box, view), box_(box), widget_(new QLineEdit(&view)) {
    widget_->setTextMargins(0, 0, 0, 0);
    connect(widget_, &QLineEdit::textEdited, this, [this](const QString& text) {
        userAction([this, text] { box_.setText(text.toStdString()); });
    });
    forwardMouseClicks(widget_);
}

void TextBoxView::applyCaption() {
    const QString text = QString::fromStdString(box_.text());
    if (widget_->text() != text) {
        const int cursor = widget_->cursorPosition();
        widget_->setText(text);
        widget_->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
    }
}

void TextBoxView::applyStyle() {
    widget_->setReadOnly(box_.locked());
    widget_->setFrame(box_.border());
}

void TextBoxView::applyColors() {
    showColors(QPalette::Text, QPalette::Base, false);
    // A box in the button face shows the window's face, as the scale captions do once
    // their editing is saved, and not an entry field's white.
    if (isButtonFace(box_.backColor())) {
        QPalette palette = widget_->palette();
        palette.setColor(QPalette::Base, QApplication::palette(widget_).color(QPalette::Window));
        widget_->setPalette(palette);
    }
}

} // namespace zentrova::qt
