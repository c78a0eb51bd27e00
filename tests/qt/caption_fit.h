#pragma once
// Whether a control's caption shows whole in the widget the view gives it, in the
// view's fonts: labels, buttons, check boxes and option buttons. Other widgets show
// texts or lists rather than captions and pass.

#include <QWidget>
#include <string>

#include "toolkit/control.h"

namespace zentrova::qt::testing {

// True when no word is cut off at the right and no line falls below the bottom; else
// false, with the widths or heights that do not fit in `why`.
bool captionFits(const toolkit::Control& control, QWidget* w, std::string& why);

} // namespace zentrova::qt::testing
