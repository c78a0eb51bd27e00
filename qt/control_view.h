#pragma once
// The view of one control: it observes the model and shows each change of one
// property at once, touching only that property, and it forwards the user's actions
// to the model through the event gate. One subclass per control kind owns the widget
// that shows it. Shapes, timers and borderless frames have none: any change of their
// control places them again, which is all they show.

#include <QObject>
#include <QPalette>
#include <functional>

#include "toolkit/control.h"

class QAbstractButton;
class QWidget;

namespace zentrova::qt {

class FormView;

class ControlView : public QObject {
public:
    ControlView(toolkit::Control& control, FormView& view);
    ~ControlView() override;

    toolkit::Control& control() const { return control_; }
    virtual QWidget* widget() const { return nullptr; }

    // Shows every property; called once the view is built.
    void applyAll();
    // Shows one changed property.
    virtual void apply(toolkit::Property property);
    // Position, visibility and enabled state, which also follow the frames holding
    // the control; for a view without a widget, all it shows.
    virtual void place();

protected:
    FormView& formView() const { return view_; }
    // Runs the user's action on the model through the event gate, then shows the
    // model's value, whatever the widget did on its own.
    void userAction(const std::function<void()>& action);
    // A button's clicks run the control's Click.
    void forwardClicks(QAbstractButton* button);
    // Mouse clicks and double-clicks on a widget with no click of its own (a label, a
    // text box) run the control's Click and DblClick.
    void forwardMouseClicks(QWidget* widget);

    virtual void applyCaption() {}
    virtual void applyValue() {}
    virtual void applyList() {}
    virtual void applyStyle() {}
    virtual void applyColors();

    // Shows the model's colours on the widget in the given roles. The button face
    // and the button text are the widget's own defaults and change nothing; another
    // back colour fills the widget where fillBack says so.
    void showColors(QPalette::ColorRole foreRole, QPalette::ColorRole backRole, bool fillBack);

private:
    toolkit::Control& control_;
    FormView& view_;
    int observerId_;
};

} // namespace zentrova::qt
