#pragma once
// A drive list: the machine's drive designations, the model's drive selected. The
// list is read again each time it drops down, so that a volume mounted meanwhile
// shows. Picking a drive goes to the model, which may refuse it; the list then shows
// the model's drive.

#include <QComboBox>
#include <functional>

#include "qt/control_view.h"
#include "toolkit/controls.h"

namespace zentrova::qt {

class DriveCombo : public QComboBox {
public:
    DriveCombo(QWidget* parent, std::function<void()> beforePopup)
        : QComboBox(parent), beforePopup_(std::move(beforePopup)) {}
    void showPopup() override;

protected:
    // A new font reaches the drop-down list only once the list is made: the box's own
    // handling would make the list (and a menu for its palette) at the first font the
    // window sets, long before any drop-down; a list made later takes the box's font.
    void changeEvent(QEvent* event) override;

private:
    std::function<void()> beforePopup_;
};

class DriveListView : public ControlView {
public:
    DriveListView(toolkit::DriveList& list, FormView& view);
    QWidget* widget() const override { return widget_; }

protected:
    void applyValue() override;
    void applyList() override;
    void applyColors() override;

private:
    void fillItems();

    toolkit::DriveList& list_;
    DriveCombo* widget_;
};

} // namespace zentrova::qt
