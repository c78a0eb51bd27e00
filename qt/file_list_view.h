#pragma once
// A file list: the names the model lists for its folder and pattern. A click selects
// a file (Click runs), a double-click activates it (DblClick runs).

#include <QListWidget>

#include "qt/control_view.h"
#include "toolkit/controls.h"

namespace zentrova::qt {

class FileListView : public ControlView {
public:
    FileListView(toolkit::FileList& list, FormView& view);
    QWidget* widget() const override { return widget_; }

protected:
    void applyList() override;
    void applyValue() override;
    void applyColors() override;

private:
    toolkit::FileList& list_;
    QListWidget* widget_;
};

} // namespace zentrova::qt
