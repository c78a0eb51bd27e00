#include "qt/report_picture.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zentrova::qt {

namespace {

constexpr int kMargin = 8; // logical pixels round the picture and between its parts

} // namespace

QImage reportPicture(const QImage& plot, const QStringList& heading, const QStringList& readout,
                     const QFont& font) {
    const qreal ratio = plot.devicePixelRatio();
    const QFontMetrics metrics(font);
    const int line = metrics.lineSpacing();
    const QSize plotSize(static_cast<int>(std::lround(plot.width() / ratio)),
                         static_cast<int>(std::lround(plot.height() / ratio)));
    int width = plotSize.width();
    for (const QStringList* lines : {&heading, &readout}) {
        for (const QString& text : *lines) {
            width = std::max(width, metrics.horizontalAdvance(text));
        }
    }
    const int headingHeight = static_cast<int>(heading.size()) * line;
    const int readoutHeight = static_cast<int>(readout.size()) * line;
    const int height = kMargin + headingHeight + (heading.isEmpty() ? 0 : kMargin) +
                       plotSize.height() + (readout.isEmpty() ? 0 : kMargin) + readoutHeight +
                       kMargin;

    QImage picture(QSize(width + 2 * kMargin, height) * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    int y = kMargin;
    for (const QString& text : heading) {
        painter.drawText(kMargin, y + metrics.ascent(), text);
        y += line;
    }
    if (!heading.isEmpty()) {
        y += kMargin;
    }
    painter.drawImage(QPoint(kMargin, y), plot);
    y += plotSize.height();
    if (!readout.isEmpty()) {
        y += kMargin;
    }
    for (const QString& text : readout) {
        painter.drawText(kMargin, y + metrics.ascent(), text);
        y += line;
    }
    return picture;
}

} // namespace zentrova::qt
