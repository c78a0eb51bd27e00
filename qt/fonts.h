#pragma once
// The windows were laid out for an 8.25-point MS Sans Serif, a narrow face. It maps
// to Liberation Sans at 8 points, set a little narrower (94 %) so that captions
// measured for the narrow face still fit their boxes; other sizes, the bold titles'
// 9.75 points, are kept.

#include <QFont>

#include "toolkit/font.h"

namespace zentrova::qt {

// The font for a control, sized in logical pixels as at 96 dpi, so that text keeps
// its place in the fixed twip layout whatever the screen's logical dpi; a window
// enlarged to a scale has its text that many times as large.
QFont toQFont(const toolkit::Font& font, double scale = 1.0);

} // namespace zentrova::qt
