#pragma once
// A horizontal slider over the model's range and steps; moving it sets the model's
// value (its Change handler runs).

#include <QSlider>

#include "qt/control_view.h"
#include "toolkit/controls.h"

namespace zentrova::qt {

class SliderView : public ControlView {
public:
    SliderView(toolkit::Slider& slider, FormView& view);
    QWidget* widget() const override { return widget_; }

protected:
    void applyValue() override;
    void applyStyle() override;

private:
    toolkit::Slider& slider_;
    QSlider* widget_;
};

} // namespace zentrova::qt
