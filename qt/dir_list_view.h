#pragma once
// A folder list: the chain of folders from the root down to the current one, each a
// step further in, with the current folder's sub-folders below it. A double-click on
// a folder goes there (the model's Change handler runs).

#include <QListWidget>

#include "qt/control_view.h"
#include "toolkit/controls.h"

namespace zentrova::qt {

class DirListView : public ControlView {
public:
    DirListView(toolkit::DirList& list, FormView& view);
    QWidget* widget() const override { return widget_; }

protected:
    void applyValue() override;
    void applyColors() override;

private:
    void goTo(int row);

    toolkit::DirList& list_;
    QListWidget* widget_;
    std::vector<std::string> entries_;
};

} // namespace zentrova::qt
