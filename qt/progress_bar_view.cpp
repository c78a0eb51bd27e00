#include "qt/progress_bar_view.h"

#include <cmath>

#include "qt/form_view.h"

namespace zentrova::qt {

namespace {
// The bar's real range is shown in this many steps.
constexpr int kSteps = 10000;
} // namespace

ProgressBarView::ProgressBarView(toolkit::ProgressBar& bar, FormView& view)
    : ControlView(bar, view), bar_(bar), widget_(new QProgressBar(&view)) {
    widget_->setRange(0, kSteps);
    widget_->setTextVisible(false);
}

void ProgressBarView::applyValue() {
    const double span = bar_.max() - bar_.min();
    const double part = span > 0 ? (bar_.value() - bar_.min()) / span : 0.0;
    // QProgressBar repaints at once when its value moves a block; playback moves it on
    // every batch, so the new value is painted with the window's next paint instead.
    widget_->setUpdatesEnabled(false);
    widget_->setValue(static_cast<int>(std::lround(std::clamp(part, 0.0, 1.0) * kSteps)));
    widget_->setUpdatesEnabled(true);
    widget_->update();
}

} // namespace zentrova::qt
