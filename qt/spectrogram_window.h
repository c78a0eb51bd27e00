#pragma once
// The Spectrogram window: how the spectrum moves over time. It follows every new batch
// the main window shows (the unit, live or simulated, and file playback), one row a
// batch (the batch itself, also while the spectrum is averaged), the newest at the
// top, frequency on the spectrum's axis. Its colours are the level of each line in dB
// of full scale, from the true magnitude of a Hann-windowed transform of the batch at
// its source's own resolution. A change of source, rate, file, slot or channel begins a
// new spectrogram and says so. It is not modal; Pause, Clear, Save picture and Copy.

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "measure/spectrum_extras.h"
#include "qt/frame_throttle.h"
#include "qt/spectrogram_picture.h"
#include "spectrogram/level_range.h"
#include "spectrogram/live_spectrogram.h"
#include "state/context.h"

namespace zentrova::qt {

inline constexpr const char* kNoRowsText =
    "No batch yet: the spectrogram begins with the next batch shown";

class SpectrogramWindow : public QWidget {
public:
    // Writes a file through the program's writer, reporting a failure; returns whether
    // it was written.
    using Save = std::function<bool(const std::string& path, const std::string& bytes)>;

    SpectrogramWindow(QWidget* owner, state::Context& c, measure::SpectrumExtras& extras,
                      Save save);

    // Adds the batch shown now as a row, once per batch.
    void takeBatch();
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    void clear();
    // A range the user sets; none follows the data.
    void setRange(std::optional<spectrogram::LevelRange> range);
    spectrogram::LevelRange range() const;

    const spectrogram::LiveSpectrogram& rows() const { return rows_; }
    // What the window says of its rows: the source and rate, and whether a new
    // spectrogram just began.
    QString status() const { return status_->text(); }
    // The pointer's readout for a point of the plot widget; empty outside the plot.
    QString readoutAt(QPoint p) const;

    // The frame as drawn: the rows' colours (one pixel per line and row, newest at the
    // top), the range, the axes and the title.
    SpectrogramFrame frame() const;
    QWidget& plot() const;
    SpectrogramLayout plotLayout() const;
    // The picture that Save picture and Copy give.
    QImage picture() const { return spectrogramPicture(frame()); }
    bool savePictureTo(const std::string& path);
    void copyPicture() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class Plot;
    void onBatch();
    void fitRowsToPlot();
    QString title() const;
    void askAndSave();
    void takeRangeControls();

    state::Context& c_;
    Save save_;
    spectrogram::LiveSpectrogram rows_;
    std::vector<double> eightBit_; // the 8-bit batch as numbers, kept between batches
    std::uint64_t lastSerial_ = 0;
    bool paused_ = false;
    std::optional<spectrogram::LevelRange> userRange_;
    Plot* plot_;
    QLabel* status_;
    QLabel* readout_;
    QPushButton* pause_;
    QCheckBox* follow_;
    QDoubleSpinBox* floor_;
    QDoubleSpinBox* top_;
    std::unique_ptr<FrameThrottle> repaint_;
};

} // namespace zentrova::qt
