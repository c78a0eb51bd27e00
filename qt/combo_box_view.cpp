#include "qt/combo_box_view.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "qt/form_view.h"

namespace zentrova::qt {

ComboBoxView::ComboBoxView(toolkit::ComboBox& box, FormView& view)
    : ControlView(box, view), box_(box), widget_(new QComboBox(&view)) {
    widget_->setEditable(true);
    // The list is the model's: typed text never enters it, nor completes itself.
    widget_->setInsertPolicy(QComboBox::NoInsert);
    widget_->setCompleter(nullptr);
    widget_->setMaxVisibleItems(12);
    connect(widget_, &QComboBox::activated, this,
            [this](int index) { userAction([this, index] { box_.userPick(index); }); });
    connect(widget_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        userAction([this, text] { box_.setText(text.toStdString()); });
    });
}

void ComboBoxView::applyCaption() {
    const QString text = QString::fromStdString(box_.text());
    if (widget_->currentText() != text) {
        const QSignalBlocker block(widget_);
        widget_->setEditText(text);
    }
}

void ComboBoxView::applyList() {
    const QSignalBlocker block(widget_);
    widget_->clear();
    for (const std::string& item : box_.items()) {
        widget_->addItem(QString::fromStdString(item));
    }
    widget_->setCurrentIndex(-1);
    widget_->setEditText(QString::fromStdString(box_.text()));
}

void ComboBoxView::applyColors() {
    showColors(QPalette::Text, QPalette::Base, false);
}

} // namespace zentrova::qt
