#pragma once
// A text box: one line of text, read-only when locked, with or without a border.
// What the user types goes to the model's text (running its Change handler); clicks
// and double-clicks reach the model too.

#include <QLineEdit>

#include "qt/control_view.h"
#include "toolkit/controls.h"

namespace zentrova::qt {

class TextBoxView : public ControlView {
public:
    TextBoxView(toolkit::TextBox& box, FormView& view);
    QWidget* widget() const override { return widget_; }

protected:
    void applyCaption() override; // the text is the control's caption
    void applyValue() override { applyCaption(); }
    void applyStyle() override;
    void applyColors() override;

private:
    toolkit::TextBox& box_;
    QLineEdit* widget_;
};

} // namespace zentrova::qt
