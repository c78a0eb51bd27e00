#pragma once
// A spectrogram drawn with its axes: the coloured levels (frequency left to right, the
// first or newest row at the top), the frequency axis beneath in Hz (or line numbers
// where the rate is unknown), the time axis at the left (seconds, or batch numbers),
// the colour bar at the right labelled in dB, and a title naming the source and rate.
// The live window draws it at the window's size; a saved picture and zentrova-analyse's
// PNG draw it with one pixel per line and row.
//
// Example:
//     SpectrogramFrame frame{levels, range, hzPerLine, {0.0, 0.02133, "time, s"}, title};
//     QImage picture = spectrogramPicture(frame);

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <optional>

#include "spectrogram/level_range.h"

namespace zentrova::qt {

struct TimeAxis {
    double atTop = 0.0;  // the value at the top edge of the first row
    double perRow = 1.0; // how much each row adds going down (negative: counting back)
    QString caption;     // "time, s" or "batch"
};

struct SpectrogramFrame {
    QImage levels; // one pixel per line and row, already coloured
    spectrogram::LevelRange range;
    std::optional<double> hzPerLine; // none: the axis counts lines
    TimeAxis time;
    QString title;
    QString levelCaption = QStringLiteral("dBFS");
};

struct SpectrogramLayout {
    QSize size;      // the whole drawing
    QRect plot;      // where the levels go
    QRect colourBar; // the bar, its top the range's top
};

// The layout of a drawing of `size`, the plot taking what the axes leave.
SpectrogramLayout layoutIn(QSize size);
// The layout around a plot of `plot` pixels.
SpectrogramLayout layoutAround(QSize plot);

void drawSpectrogram(QPainter& painter, const SpectrogramLayout& layout,
                     const SpectrogramFrame& frame);
// The drawing with one pixel per line and row, on white.
QImage spectrogramPicture(const SpectrogramFrame& frame);

// The level a colour bar's pixel row stands for.
double colourBarLevel(const SpectrogramLayout& layout, const spectrogram::LevelRange& range, int y);

} // namespace zentrova::qt
