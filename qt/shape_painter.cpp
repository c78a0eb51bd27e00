#include "qt/shape_painter.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "qt/colors.h"

namespace zentrova::qt {

namespace {

QPainterPath outline(const toolkit::Shape& shape, const QRectF& r) {
    QPainterPath path;
    if (shape.shape() == toolkit::ShapeKind::RoundedRectangle) {
        const double radius = cornerRadius(r);
        path.addRoundedRect(r, radius, radius);
    } else {
        path.addRect(r);
    }
    return path;
}

} // namespace

double cornerRadius(const QRectF& box) {
    return std::max(2.0, std::min(box.width(), box.height()) / 8.0);
}

void paintShape(QPainter& painter, const toolkit::Shape& shape, const QRect& box, double scale) {
    if (box.isEmpty()) {
        return;
    }
    painter.save();
    // Straight edges lie on pixel boundaries and stay crisp; corners are smoothed.
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF outer(box);
    if (shape.filled()) {
        painter.fillPath(outline(shape, outer), toQColor(shape.backColor()));
    }
    // The border is as many pixels wide as the form is scaled, in whole pixels.
    const double w =
        shape.borderWidth() > 0 ? std::max(1.0, std::round(shape.borderWidth() * scale)) : 0.0;
    if (w > 0 && outer.width() > w && outer.height() > w) {
        // The pen runs along the middle of the border, so that the border lies
        // inside the box and on whole pixels.
        const QRectF inner = outer.adjusted(w / 2, w / 2, -w / 2, -w / 2);
        QPen pen(toQColor(shape.borderColor()), w);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline(shape, inner));
    }
    painter.restore();
}

} // namespace zentrova::qt
