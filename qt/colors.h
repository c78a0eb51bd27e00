#pragma once
// The program's colours (&H00BBGGRR&, system colours with the top bit set) as Qt
// colours.

#include <QColor>

#include "toolkit/color.h"

namespace zentrova::qt {

// A plain colour as it is; a system colour from the application's palette where
// the palette has that role, otherwise the classic desktop's value.
QColor toQColor(toolkit::Color color);

// The opaque premultiplied ARGB pixel of a colour, for drawing into images.
unsigned int toArgb(toolkit::Color color);

// The button face is the window's own face: a control in that colour shows what
// lies behind it instead of filling its box.
inline bool isButtonFace(toolkit::Color color) {
    return color == toolkit::colors::ButtonFace;
}

} // namespace zentrova::qt
