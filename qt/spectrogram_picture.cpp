#include "qt/spectrogram_picture.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "spectrogram/axis_ticks.h"
#include "spectrogram/colour_map.h"

namespace zentrova::qt {

namespace {

constexpr int kLeft = 64;   // the time axis' labels and caption
constexpr int kTop = 28;    // the title
constexpr int kBottom = 40; // the frequency axis' labels and caption
constexpr int kBarGap = 12; // between the plot and the colour bar
constexpr int kBarWidth = 16;
constexpr int kRight = 64; // the colour bar's labels and caption
constexpr int kTick = 4;

QFont labelFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    return font;
}

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// Marks and labels along the bottom: frequency in Hz (kHz above 10 kHz), or lines.
void drawFrequencyAxis(QPainter& p, const SpectrogramLayout& l, const SpectrogramFrame& f) {
    const int lines = f.levels.width();
    const QRect plot = l.plot;
    const double perLine = f.hzPerLine.value_or(1.0);
    const double highest = (lines - 1) * perLine;
    const bool kilo = f.hzPerLine && highest >= 10000.0;
    const double unit = kilo ? 1000.0 : 1.0;
    const int most = std::max(2, plot.width() / 70);
    const double step = spectrogram::tickStep(0.0, highest / unit, most);
    for (double v : spectrogram::axisTicks(0.0, highest / unit, most)) {
        const double line = v * unit / perLine;
        const int x =
            plot.left() + static_cast<int>(std::lround((line + 0.5) * plot.width() / lines));
        p.drawLine(x, plot.bottom() + 1, x, plot.bottom() + kTick);
        const QString label = text(spectrogram::tickText(v, step));
        const int w = p.fontMetrics().horizontalAdvance(label);
        p.drawText(x - w / 2, plot.bottom() + kTick + p.fontMetrics().ascent() + 2, label);
    }
    const QString caption = !f.hzPerLine ? QStringLiteral("frequency, bin (rate unknown)")
                            : kilo       ? QStringLiteral("frequency, kHz")
                                         : QStringLiteral("frequency, Hz");
    const int w = p.fontMetrics().horizontalAdvance(caption);
    p.drawText(plot.center().x() - w / 2, l.size.height() - 6, caption);
}

// Marks and labels down the left: seconds or batch numbers.
void drawTimeAxis(QPainter& p, const SpectrogramLayout& l, const SpectrogramFrame& f) {
    const int rows = f.levels.height();
    const QRect plot = l.plot;
    const double first = f.time.atTop;
    const double last = first + f.time.perRow * rows;
    const int most = std::max(2, plot.height() / 40);
    const double step = spectrogram::tickStep(first, last, most);
    for (double v : spectrogram::axisTicks(first, last, most)) {
        if (f.time.perRow < 0 && v < 1.0) {
            continue; // rows not yet filled: no batch numbers below the first
        }
        const double row = (v - first) / f.time.perRow;
        const int y = plot.top() + static_cast<int>(std::lround(row * plot.height() / rows));
        p.drawLine(plot.left() - kTick, y, plot.left() - 1, y);
        const QString label = text(spectrogram::tickText(v, step));
        const int w = p.fontMetrics().horizontalAdvance(label);
        p.drawText(plot.left() - kTick - 3 - w, y + p.fontMetrics().ascent() / 2, label);
    }
    p.save();
    p.translate(12, plot.center().y());
    p.rotate(-90);
    const int w = p.fontMetrics().horizontalAdvance(f.time.caption);
    p.drawText(-w / 2, 0, f.time.caption);
    p.restore();
}

void drawColourBar(QPainter& p, const SpectrogramLayout& l, const SpectrogramFrame& f) {
    const QRect bar = l.colourBar;
    const auto& map = spectrogram::ColourMap::viridis();
    for (int y = bar.top(); y <= bar.bottom(); ++y) {
        p.setPen(QColor::fromRgb(map.colourOf(colourBarLevel(l, f.range, y), f.range)));
        p.drawLine(bar.left(), y, bar.right(), y);
    }
    p.setPen(Qt::black);
    p.drawRect(bar.adjusted(-1, -1, 0, 0));
    const int most = std::max(2, bar.height() / 30);
    const double step = spectrogram::tickStep(f.range.floor, f.range.top, most);
    for (double v : spectrogram::axisTicks(f.range.floor, f.range.top, most)) {
        const double t = (f.range.top - v) / f.range.span();
        const int y = bar.top() + static_cast<int>(std::lround(t * (bar.height() - 1)));
        p.drawLine(bar.right() + 1, y, bar.right() + kTick, y);
        p.drawText(bar.right() + kTick + 3, y + p.fontMetrics().ascent() / 2,
                   text(spectrogram::tickText(v, step)));
    }
    p.drawText(bar.left(), bar.top() - 6, f.levelCaption);
}

} // namespace

SpectrogramLayout layoutIn(QSize size) {
    const int width = std::max(1, size.width() - kLeft - kBarGap - kBarWidth - kRight);
    const int height = std::max(1, size.height() - kTop - kBottom);
    const QRect plot(kLeft, kTop, width, height);
    const QRect bar(plot.right() + 1 + kBarGap, kTop, kBarWidth, height);
    return {size, plot, bar};
}

SpectrogramLayout layoutAround(QSize plot) {
    return layoutIn(
        {plot.width() + kLeft + kBarGap + kBarWidth + kRight, plot.height() + kTop + kBottom});
}

double colourBarLevel(const SpectrogramLayout& layout, const spectrogram::LevelRange& range,
                      int y) {
    const QRect bar = layout.colourBar;
    const double t =
        bar.height() > 1 ? static_cast<double>(y - bar.top()) / (bar.height() - 1) : 0.0;
    return range.top - t * range.span();
}

void drawSpectrogram(QPainter& p, const SpectrogramLayout& l, const SpectrogramFrame& f) {
    p.setFont(labelFont());
    p.setPen(Qt::black);
    if (!f.levels.isNull()) {
        p.drawImage(l.plot, f.levels);
    }
    p.drawRect(l.plot.adjusted(-1, -1, 0, 0));
    p.drawText(kLeft, kTop - 10, f.title);
    if (!f.levels.isNull() && f.levels.width() > 0 && f.levels.height() > 0) {
        drawFrequencyAxis(p, l, f);
        drawTimeAxis(p, l, f);
    }
    drawColourBar(p, l, f);
}

QImage spectrogramPicture(const SpectrogramFrame& frame) {
    const SpectrogramLayout layout = layoutAround(frame.levels.size());
    QImage picture(layout.size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    drawSpectrogram(painter, layout, frame);
    return picture;
}

} // namespace zentrova::qt
