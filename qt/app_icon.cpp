#include "qt/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace zentrova::qt {

namespace {

QPixmap drawnAt(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), s / 32));
    p.setBrush(QColor(0x00, 0x00, 0x80));
    p.drawRoundedRect(QRectF(s / 32, s / 32, s - s / 16, s - s / 16), s / 8, s / 8);
    // Spectrum bars along the bottom: a peak and its harmonics.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const double heights[] = {0.10, 0.55, 0.08, 0.20, 0.06, 0.12, 0.05};
    const double bar = s * 0.7 / 7;
    for (int i = 0; i < 7; ++i) {
        const double h = heights[i] * s;
        p.drawRect(QRectF(s * 0.15 + i * bar, s * 0.85 - h, bar * 0.6, h));
    }
    // The waveform across the top half.
    QPainterPath wave;
    for (int i = 0; i <= 40; ++i) {
        const double x = s * 0.12 + i * s * 0.76 / 40;
        const double y = s * 0.32 - std::sin(i * 0.47) * s * 0.14;
        i == 0 ? wave.moveTo(x, y) : wave.lineTo(x, y);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xFF, 0xFF, 0x00), std::max(1.0, s / 20)));
    p.drawPath(wave);
    return pixmap;
}

} // namespace

QIcon analyserIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addPixmap(drawnAt(size));
    }
    return icon;
}

} // namespace zentrova::qt
