#pragma once
// A command button; in the graphical style its face shows the back colour.

#include "qt/colour_button.h"
#include "qt/control_view.h"
#include "toolkit/controls.h"

namespace zentrova::qt {

class CommandButtonView : public ControlView {
public:
    CommandButtonView(toolkit::CommandButton& button, FormView& view);
    QWidget* widget() const override { return widget_; }

protected:
    void applyCaption() override;
    void applyColors() override;

private:
    toolkit::CommandButton& button_;
    ColourButton* widget_;
};

} // namespace zentrova::qt
