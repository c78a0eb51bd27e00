#pragma once
// The Measurements window: the measurements of the strongest tone in the batch the
// main window shows (its frequency and level, DC, the harmonics, THD, SNR, SINAD, SFDR
// and ENOB), taken again for each new batch while the window is open, and averaged
// over the same batches as the spectrum while the spectrum is averaged. It is not
// modal; Copy puts its text on the clipboard.

#include <cstdint>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "measure/spectrum_extras.h"
#include "state/context.h"

namespace zentrova::qt {

inline constexpr const char* kNoToneText =
    "No tone stands out of the noise in this batch: nothing to measure";

class MeasurementsWindow : public QWidget {
public:
    MeasurementsWindow(QWidget* owner, state::Context& c, measure::SpectrumExtras& extras);

    // Measures the batch shown now (a new batch joins the average).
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
    QString measuredText();

    state::Context& c_;
    measure::SpectrumExtras& extras_;
    measure::MeasurementAverage average_;
    std::uint64_t lastSerial_ = 0;
    QPlainTextEdit* text_;
    QPushButton* copyButton_;
};

} // namespace zentrova::qt
