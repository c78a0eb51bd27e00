#pragma once
// Builds the view of a control, by its kind.

#include <memory>

#include "qt/control_view.h"

namespace zentrova::qt {

class FormView;

std::unique_ptr<ControlView> makeControlView(toolkit::Control& control, FormView& view);

} // namespace zentrova::qt
