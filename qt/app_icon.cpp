#include "qt/app_icon.h"

#include "qt/entry_guard.h"
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace zentrova::qt {

namespace {

// The icon in the square of side s at the painter's origin.
void drawIcon(QPainter& p, double s) {
    p.setRenderHint(QPainter::Antialiasing);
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
}

// Draws the size asked for when it is asked for: nothing at the start of the program,
// and at a window's making only the sizes the window system takes.
class AnalyserIconEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const int side = std::min(rect.width(), rect.height());
        painter->save();
        painter->translate(rect.x() + (rect.width() - side) / 2,
                           rect.y() + (rect.height() - side) / 2);
        guarded([&] { drawIcon(*painter, side); });
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    // What a window hands the window system: the usual sizes up to 128 pixels. The
    // installed icon theme has the larger ones.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32),
                QSize(48, 48), QSize(64, 64), QSize(128, 128)};
    }

    QString key() const override { return QStringLiteral("zentrova-analyser"); }
    QIconEngine* clone() const override { return new AnalyserIconEngine; }
};

} // namespace

QIcon analyserIcon() {
    return QIcon(new AnalyserIconEngine);
}

} // namespace zentrova::qt
