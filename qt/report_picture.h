#pragma once
// A plot as a picture a person can put in a report: on white, a heading (what the plot
// is, its source, rate, batch and time), the plot as the window shows it with its
// frequency scale beneath it, and the readout's lines (a marked peak, the markers'
// difference) under that.

#include <QFont>
#include <QImage>
#include <QStringList>

namespace zentrova::qt {

// `plot` is the window's grab at its device pixel ratio; the texts are set in `font`
// at the same ratio.
QImage reportPicture(const QImage& plot, const QStringList& heading, const QStringList& readout,
                     const QFont& font);

} // namespace zentrova::qt
