#include "qt/measurements_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <stdexcept>
#include <vector>

#include "core/measurements.h"
#include "measure/measurement.h"
#include "measure/measurement_text.h"

namespace zentrova::qt {

MeasurementsWindow::MeasurementsWindow(QWidget* owner, state::Context& c,
                                       measure::SpectrumExtras& extras)
    : QWidget(owner, Qt::Window), c_(c), extras_(extras), text_(new QPlainTextEdit(this)),
      copyButton_(new QPushButton(QStringLiteral("Copy"), this)) {
    setWindowTitle(QStringLiteral("Measurements"));
    setObjectName(QStringLiteral("MeasurementsWindow"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    copyButton_->setToolTip(QStringLiteral("Copies the measurements as text"));
    connect(copyButton_, &QPushButton::clicked, this, [this] { copy(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copyButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    resize(460, 400);
    // The spectrum's extras live as long as the program; this window may go first.
    QPointer<MeasurementsWindow> self(this);
    extras_.listen([self] {
        if (self) {
            self->onBatch();
        }
    });
}

void MeasurementsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    restartAverage();
}

void MeasurementsWindow::onBatch() {
    if (isVisible()) {
        refresh();
    }
}

void MeasurementsWindow::restartAverage() {
    average_.setLength(extras_.averageLength());
    refresh();
}

void MeasurementsWindow::refresh() {
    text_->setPlainText(measuredText());
}

QString MeasurementsWindow::measuredText() {
    if (!core::hasBatch(c_)) {
        return QString::fromUtf8(core::kNothingToMeasure);
    }
    const int n = c_.m.SampleCount;
    std::vector<double> samples(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        samples[static_cast<std::size_t>(i)] = c_.m.Samples[static_cast<std::size_t>(i) + 1];
    }
    measure::Measurement measured;
    try {
        measured = measure::measureBatch(samples, core::shownSampleRate(c_));
    } catch (const measure::NoTone&) {
        return QString::fromUtf8(kNoToneText);
    } catch (const std::invalid_argument& e) {
        return QString::fromStdString(std::string("Cannot measure this batch: ") + e.what());
    }
    // The same batch drawn again is not counted twice.
    if (extras_.averageLength() != average_.length()) {
        average_.setLength(extras_.averageLength());
    }
    if (lastSerial_ != c_.shown.serial || average_.count() == 0) {
        average_.add(measured);
        lastSerial_ = c_.shown.serial;
    }
    QString heading;
    if (average_.length() > 0) {
        measured = *average_.value();
        heading = QStringLiteral("Average of %1 of %2 batches\n\n")
                      .arg(average_.count())
                      .arg(average_.length());
    }
    return heading + QString::fromStdString(measure::measurementTable(measured, c_.shown.source));
}

void MeasurementsWindow::copy() const {
    QApplication::clipboard()->setText(text_->toPlainText());
}

} // namespace zentrova::qt
