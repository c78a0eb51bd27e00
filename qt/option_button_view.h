#pragma once
// An option button. Its group (the buttons of one container) is kept by the model;
// the widget's own exclusive logic is off, and it shows the model's value.

#include "qt/control_view.h"
#include "qt/model_buttons.h"
#include "toolkit/controls.h"

namespace zentrova::qt {

class OptionButtonView : public ControlView {
public:
    OptionButtonView(toolkit::OptionButton& button, FormView& view);
    QWidget* widget() const override { return widget_; }

protected:
    void applyCaption() override;
    void applyValue() override;

private:
    toolkit::OptionButton& button_;
    ModelRadioButton* widget_;
};

} // namespace zentrova::qt
