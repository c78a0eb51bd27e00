#pragma once
// A label: its caption broken into lines within its box (as the fixed-size labels of
// these windows always are), top-aligned, in its colours and font. It takes clicks
// and double-clicks. In the button face, or when transparent, it shows what lies
// behind it, so zone borders and plots under it stay visible.

#include <QLabel>

#include "qt/control_view.h"
#include "toolkit/controls.h"

namespace zentrova::qt {

class LabelView : public ControlView {
public:
    LabelView(toolkit::Label& label, FormView& view);
    QWidget* widget() const override { return widget_; }

protected:
    void applyCaption() override;
    void applyStyle() override;
    void applyColors() override;

private:
    toolkit::Label& label_;
    QLabel* widget_;
};

} // namespace zentrova::qt
