#include "qt/file_list_view.h"

#include <QSignalBlocker>

#include "qt/form_view.h"
#include "qt/list_text.h"

namespace zentrova::qt {

FileListView::FileListView(toolkit::FileList& list, FormView& view)
    : ControlView(list, view), list_(list), widget_(new QListWidget(&view)) {
    widget_->setUniformItemSizes(true);
    connect(widget_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = widget_->row(item);
        userAction([this, row] { list_.userSelect(row); });
    });
    connect(widget_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int row = widget_->row(item);
        userAction([this, row] { list_.userActivate(row); });
    });
}

void FileListView::applyList() {
    const QSignalBlocker block(widget_);
    widget_->clear();
    for (const std::string& name : list_.files()) {
        widget_->addItem(listText(name));
    }
    applyValue();
}

void FileListView::applyValue() {
    const QSignalBlocker block(widget_);
    widget_->setCurrentRow(list_.listIndex());
    if (list_.listIndex() < 0) {
        widget_->clearSelection();
    }
}

void FileListView::applyColors() {
    showColors(QPalette::Text, QPalette::Base, false);
}

} // namespace zentrova::qt
