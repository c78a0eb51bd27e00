#include "qt/slider_view.h"

#include <QSignalBlocker>

#include "qt/form_view.h"

namespace zentrova::qt {

SliderView::SliderView(toolkit::Slider& slider, FormView& view)
    : ControlView(slider, view), slider_(slider), widget_(new QSlider(Qt::Horizontal, &view)) {
    connect(widget_, &QSlider::valueChanged, this,
            [this](int value) { userAction([this, value] { slider_.setValue(value); }); });
}

void SliderView::applyStyle() {
    const QSignalBlocker block(widget_);
    widget_->setRange(std::min(slider_.min(), slider_.max()),
                      std::max(slider_.min(), slider_.max()));
    widget_->setInvertedAppearance(slider_.min() > slider_.max());
    widget_->setSingleStep(slider_.smallChange());
    widget_->setPageStep(slider_.largeChange());
    widget_->setValue(slider_.value());
}

void SliderView::applyValue() {
    const QSignalBlocker block(widget_);
    widget_->setValue(slider_.value());
}

} // namespace zentrova::qt
