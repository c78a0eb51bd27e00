#pragma once
// Turns mouse clicks on a widget that has no click of its own (a label, a text box)
// into the control's Click and DblClick: Click when the left button is released over
// the widget it was pressed on, DblClick on the second press of a double-click
// (whose release then clicks no more). The widget still sees every event.

#include <QObject>
#include <functional>

class QWidget;

namespace zentrova::qt {

class ClickForwarder : public QObject {
public:
    ClickForwarder(QWidget* target, std::function<void()> click, std::function<void()> dblClick,
                   QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool forward(QObject* watched, QEvent* event);

    QWidget* target_;
    std::function<void()> click_;
    std::function<void()> dblClick_;
    bool pressed_ = false;
    bool afterDouble_ = false;
};

} // namespace zentrova::qt
