#pragma once
// Paints a shape control: a rectangle or a rounded rectangle, its border of the
// given width in pixels drawn inside its box, filled in its back colour when it is
// filled.

#include <QPainter>
#include <QRect>

#include "toolkit/controls.h"

namespace zentrova::qt {

void paintShape(QPainter& painter, const toolkit::Shape& shape, const QRect& box,
                double scale = 1.0);

// The radius of a rounded rectangle's corners in a box of that size.
double cornerRadius(const QRectF& box);

} // namespace zentrova::qt
