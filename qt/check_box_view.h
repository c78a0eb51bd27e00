#pragma once
// A check box: unticked, ticked or greyed (value 2) as the model says; a click goes
// to the model, and the box then shows the model's value. Its caption may stand left
// of the box.

#include "qt/control_view.h"
#include "qt/model_buttons.h"
#include "toolkit/controls.h"

namespace zentrova::qt {

class CheckBoxView : public ControlView {
public:
    CheckBoxView(toolkit::CheckBox& box, FormView& view);
    QWidget* widget() const override { return widget_; }

protected:
    void applyCaption() override;
    void applyValue() override;

private:
    toolkit::CheckBox& box_;
    ModelCheckBox* widget_;
};

} // namespace zentrova::qt
