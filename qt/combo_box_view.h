#pragma once
// A combo box: an editable text over the model's (sorted) list. Picking an entry
// runs the model's pick (text, then Click); typing changes the model's text.

#include <QComboBox>

#include "qt/control_view.h"
#include "toolkit/controls.h"

namespace zentrova::qt {

class ComboBoxView : public ControlView {
public:
    ComboBoxView(toolkit::ComboBox& box, FormView& view);
    QWidget* widget() const override { return widget_; }

protected:
    void applyCaption() override; // the text is the control's caption
    void applyValue() override { applyCaption(); }
    void applyList() override;
    void applyColors() override;

private:
    toolkit::ComboBox& box_;
    QComboBox* widget_;
};

} // namespace zentrova::qt
