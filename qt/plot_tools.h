#pragma once
// What the main window's plots offer beyond the window's own controls: a context menu
// on each plot (right mouse button) to copy or save the plot as CSV or save it as a
// picture, and on the spectrum a readout of the frequency and magnitude under the
// pointer, with the strongest bin on request ("Mark peak"). With the spectrum's extras,
// the spectrum's menu also opens the Measurements window, averages the spectrum, holds
// its peaks and sets two markers; how the average and peak hold were left is kept in
// the user's own settings for the next start. The window's controls, places and texts
// are untouched: the readout is a small label over the spectrum that goes when the
// pointer leaves it, and with every extra off the spectrum is drawn as without them.

#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "audio/sound_card.h"
#include "measure/spectrum_extras.h"
#include "qt/form_view.h"
#include "qt/measurements_window.h"
#include "qt/sound_card_window.h"
#include "qt/spectrogram_window.h"
#include "state/context.h"

namespace zentrova::qt {

class PlotTools : public QObject {
public:
    enum class Plot { None, Waveform, Spectrum };

    PlotTools(FormView& window, state::Context& c, measure::SpectrumExtras* extras = nullptr);
    ~PlotTools() override;

    // The points the tools take are the form's, in logical pixels of the window at its
    // original size; an enlarged window maps them by its scale and origin.
    QPoint toForm(QPointF windowPoint) const;
    QPoint toWindow(QPoint formPoint) const;

    // The plot under a point of the form.
    Plot plotAt(QPoint p) const;
    // The context menu for a point; nullptr outside the plots.
    std::unique_ptr<QMenu> menuAt(QPoint p);
    // The readout's text for a point over the spectrum; empty elsewhere.
    QString readoutAt(QPoint p) const;
    // Shows the strongest bin in the readout, at its column.
    void markPeak();

    // The spectrum's extras (need the extras given at construction).
    void setAverage(int batches);
    void restartAverage();
    void setPeakHold(bool on);
    void resetPeakHold();
    // Sets marker 'A' or 'B' at the strongest bin near a point of the window; returns
    // whether the point lies over the drawn trace.
    bool setMarkerAt(char which, QPoint p);
    void clearMarkers();
    // Opens (or brings forward) the Measurements window.
    MeasurementsWindow& showMeasurements();
    MeasurementsWindow* measurementsWindow() const { return measurements_; }
    // Opens (or brings forward) the Spectrogram window.
    SpectrogramWindow& showSpectrogram();
    SpectrogramWindow* spectrogramWindow() const { return spectrogram_; }
    // Opens (or brings forward) the Sound Card window, the sound card's controls.
    SoundCardWindow& showSoundCard();
    SoundCardWindow* soundCardWindow() const { return soundCardWindow_; }
    audio::SoundCard* soundCard() const { return soundCard_.get(); }
    // The readout label (hidden while it shows nothing), made when first shown or
    // asked for.
    const QLabel& readout() const;

    // A plot as CSV, and as a picture of its panel at the screen's pixel ratio.
    std::string csvOf(Plot plot) const;
    QImage pictureOf(Plot plot) const;
    // The picture for a report that Save picture writes: the source and rate above the
    // plot, the spectrum's frequency scale under it, and the readout's lines below.
    QImage reportPictureOf(Plot plot) const;
    enum class Picture { Bare, Report };
    // Writes through the program's writer; a failure goes to the error window with
    // the file's name. Returns whether the file was written.
    bool saveCsvTo(Plot plot, const std::string& path);
    bool savePictureTo(Plot plot, const std::string& path, Picture picture = Picture::Bare);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's events that the tools take: the pointer, the menu and resizing.
    bool filter(QObject* watched, QEvent* event);
    QRect panelRect(Plot plot) const;
    void showReadout(const QString& text, QPoint near);
    // Lays the readout out again at the window's scale, beside the same point of the
    // form (the window was resized).
    void followScale();
    void hideReadout();
    bool readoutShown() const { return readout_ != nullptr && readout_->isVisible(); }
    bool save(const std::string& path, const std::string& bytes);
    void askAndSaveCsv(Plot plot);
    void askAndSavePicture(Plot plot);
    std::string suggestedName(Plot plot, const char* extension) const;

    void addExtrasEntries(QMenu& menu, QPoint p);
    void redraw();
    void keepSettings() const;
    void takeSettings();

    FormView& window_;
    state::Context& c_;
    measure::SpectrumExtras* extras_;
    mutable QLabel* readout_ = nullptr;           // a child of the window, once made
    std::optional<QPoint> pointer_;               // over the spectrum, in the form's points
    QPoint readoutNear_;                          // the form's point the readout is beside
    MeasurementsWindow* measurements_ = nullptr;  // made when first asked for
    SpectrogramWindow* spectrogram_ = nullptr;    // made when first asked for
    std::unique_ptr<audio::SoundCard> soundCard_; // made with its window
    SoundCardWindow* soundCardWindow_ = nullptr;  // made when first asked for
};

} // namespace zentrova::qt
