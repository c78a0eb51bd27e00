#include "qt/drive_list_view.h"

#include <QEvent>
#include <QFrame>
#include <QSignalBlocker>

#include "qt/entry_guard.h"
#include "qt/form_view.h"

namespace zentrova::qt {

void DriveCombo::showPopup() {
    guarded([this] {
        beforePopup_();
        QComboBox::showPopup();
    });
}

void DriveCombo::changeEvent(QEvent* event) {
    // The list drops down in a frame of its own, the box's only child frame.
    if (event->type() == QEvent::FontChange &&
        findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly) == nullptr) {
        QWidget::changeEvent(event); // the box is drawn again with its font
        return;
    }
    QComboBox::changeEvent(event);
}

DriveListView::DriveListView(toolkit::DriveList& list, FormView& view)
    : ControlView(list, view), list_(list),
      widget_(new DriveCombo(&view, [this] { applyList(); })) {
    connect(widget_, &QComboBox::activated, this,
            [this](int index) { userAction([this, index] { list_.userSelect(index); }); });
}

void DriveListView::fillItems() {
    const QSignalBlocker block(widget_);
    widget_->clear();
    for (const std::string& drive : list_.drives()) {
        widget_->addItem(QString::fromStdString(drive));
    }
}

void DriveListView::applyList() {
    fillItems();
    applyValue();
}

void DriveListView::applyValue() {
    const QString drive = QString::fromStdString(list_.drive());
    if (!drive.isEmpty() && widget_->findText(drive) < 0) {
        fillItems(); // a drive that came after the list was read
    }
    const QSignalBlocker block(widget_);
    widget_->setCurrentIndex(widget_->findText(drive));
}

// A closed drop-down list is drawn in the button roles.
void DriveListView::applyColors() {
    showColors(QPalette::ButtonText, QPalette::Button, false);
}

} // namespace zentrova::qt
