#pragma once
// The Measurements window: the measurements of the strongest tone in the batch the
// main window shows (its frequency and level, DC, the harmonics, THD, SNR, SINAD, SFDR
// and ENOB, each with its uncertainty), at the batch's own resolution, and averaged over
// the same batches as the spectrum while the spectrum is averaged (one signal only: a
// change of source, rate, slot or channel starts the average again). Its text is
// written at the display's pace, not once per batch; while averaging, every batch is
// measured. It is not modal; Copy puts its text on the clipboard.

#include <cstdint>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "measure/measurement_average.h"
#include "measure/spectrum_extras.h"
#include "state/context.h"

namespace zentrova::qt {

inline constexpr const char* kNoToneText =
    "No tone stands out of the noise in this batch: nothing to measure";

class MeasurementsWindow : public QWidget {
public:
    MeasurementsWindow(QWidget* owner, state::Context& c, measure::SpectrumExtras& extras);

    // Measures the batch shown now (a new batch joins the average) and shows it at once.
    void refresh();
    // Starts the average of the measurements again (the spectrum's average was
    // restarted or changed its length).
    void restartAverage();
    QString text() const { return text_->toPlainText(); }
    void copy() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onBatch();
    // Measures the batch shown unless it was already; false when it has nothing to measure
    // (the reason is then in problem_).
    bool measureShown();
    QString measuredText();

    state::Context& c_;
    measure::SpectrumExtras& extras_;
    measure::MeasurementAverage average_;
    std::uint64_t lastSerial_ = 0;
    bool measured_ = false;
    measure::Measurement last_;
    QString problem_;
    QTimer paced_;
    QPlainTextEdit* text_;
    QPushButton* copyButton_;
};

} // namespace zentrova::qt
