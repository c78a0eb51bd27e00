#pragma once
// A progress bar showing the model's value between its Min and Max, without text.

#include <QProgressBar>

#include "qt/control_view.h"
#include "toolkit/controls.h"

namespace zentrova::qt {

class ProgressBarView : public ControlView {
public:
    ProgressBarView(toolkit::ProgressBar& bar, FormView& view);
    QWidget* widget() const override { return widget_; }

protected:
    void applyValue() override;
    void applyStyle() override { applyValue(); }

private:
    toolkit::ProgressBar& bar_;
    QProgressBar* widget_;
};

} // namespace zentrova::qt
