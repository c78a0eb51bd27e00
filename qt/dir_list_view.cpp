#include "qt/dir_list_view.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>

#include "qt/entry_guard.h"
#include "qt/form_view.h"
#include "qt/list_text.h"

namespace zentrova::qt {

namespace {

constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kIndentPixels = 8;

// Indents each folder by its depth in the tree.
class DepthDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        guarded([&] {
            QStyleOptionViewItem shifted(option);
            shifted.rect.setLeft(option.rect.left() +
                                 kIndentPixels * index.data(kDepthRole).toInt());
            QStyledItemDelegate::paint(painter, shifted, index);
        });
    }
};

QString shownName(const std::string& path) {
    if (path.size() <= 3) {
        return QString::fromStdString(path); // the root, "C:\"
    }
    return listText(path.substr(path.find_last_of('\\') + 1));
}

} // namespace

DirListView::DirListView(toolkit::DirList& list, FormView& view)
    : ControlView(list, view), list_(list), widget_(new QListWidget(&view)) {
    widget_->setItemDelegate(new DepthDelegate(widget_));
    widget_->setIconSize(QSize(14, 14));
    widget_->setUniformItemSizes(true);
    connect(widget_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { guarded([&] { goTo(widget_->row(item)); }); });
}

void DirListView::goTo(int row) {
    if (row < 0 || row >= static_cast<int>(entries_.size())) {
        return;
    }
    const std::string path = entries_[static_cast<std::size_t>(row)];
    userAction([this, path] { list_.userOpen(path); });
}

void DirListView::applyValue() {
    entries_ = list_.entries();
    const QStyle* style = widget_->style();
    const QIcon open = style->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style->standardIcon(QStyle::SP_DirClosedIcon);
    const QSignalBlocker block(widget_);
    widget_->clear();
    int depth = 0;
    int current = -1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const bool inChain = current < 0;
        auto* item = new QListWidgetItem(inChain ? open : closed, shownName(entries_[i]));
        item->setData(kDepthRole, depth);
        widget_->addItem(item);
        if (inChain) {
            if (entries_[i] == list_.path()) {
                current = static_cast<int>(i);
            }
            ++depth;
        }
    }
    widget_->setCurrentRow(current);
}

void DirListView::applyColors() {
    showColors(QPalette::Text, QPalette::Base, false);
}

} // namespace zentrova::qt
