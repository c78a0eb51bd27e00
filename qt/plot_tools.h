#pragma once
// What the main window's plots offer beyond the window's own controls: a context menu
// on each plot (right mouse button) to copy or save the plot as CSV or save it as a
// picture, and on the spectrum a readout of the frequency and magnitude under the
// pointer, with the strongest bin on request ("Mark peak"). The window's controls,
// places and texts are untouched: the readout is a small label over the spectrum that
// goes when the pointer leaves it.

#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QString>
#include <memory>
#include <string>

#include "qt/form_view.h"
#include "state/context.h"

namespace zentrova::qt {

class PlotTools : public QObject {
public:
    enum class Plot { None, Waveform, Spectrum };

    PlotTools(FormView& window, state::Context& c);

    // The plot under a point of the window (logical pixels).
    Plot plotAt(QPoint p) const;
    // The context menu for a point; nullptr outside the plots.
    std::unique_ptr<QMenu> menuAt(QPoint p);
    // The readout's text for a point over the spectrum; empty elsewhere.
    QString readoutAt(QPoint p) const;
    // Shows the strongest bin in the readout, at its column.
    void markPeak();
    // The readout label (hidden while it shows nothing).
    const QLabel& readout() const { return *readout_; }

    // A plot as CSV, and as a picture of its panel at the screen's pixel ratio.
    std::string csvOf(Plot plot) const;
    QImage pictureOf(Plot plot) const;
    // Writes through the program's writer; a failure goes to the error window with
    // the file's name. Returns whether the file was written.
    bool saveCsvTo(Plot plot, const std::string& path);
    bool savePictureTo(Plot plot, const std::string& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect panelRect(Plot plot) const;
    void showReadout(const QString& text, QPoint near);
    bool save(const std::string& path, const std::string& bytes);
    void askAndSaveCsv(Plot plot);
    void askAndSavePicture(Plot plot);
    std::string suggestedName(Plot plot, const char* extension) const;

    FormView& window_;
    state::Context& c_;
    QLabel* readout_; // a child of the window
};

} // namespace zentrova::qt
