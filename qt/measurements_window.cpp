#include "qt/measurements_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <stdexcept>
#include <vector>

#include "core/plot_procedures.h"
#include "measure/measurement.h"
#include "measure/measurement_text.h"
#include "measure/shown_values.h"
#include "qt/entry_guard.h"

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
    connect(copyButton_, &QPushButton::clicked, this, guardedSlot([this] { copy(); }));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copyButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    resize(660, 460);
    // The text follows the batches at about the display's pace.
    paced_.setSingleShot(true);
    paced_.setInterval(40);
    connect(&paced_, &QTimer::timeout, this, guardedSlot([this] { refresh(); }));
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
    guarded([this] { restartAverage(); });
}

void MeasurementsWindow::onBatch() {
    if (!isVisible()) {
        return;
    }
    // Every batch joins an average; the text waits for the display.
    if (extras_.averageLength() > 0) {
        measureShown();
    }
    if (!paced_.isActive()) {
        paced_.start();
    }
}

void MeasurementsWindow::restartAverage() {
    average_.setLength(extras_.averageLength());
    lastSerial_ = 0;
    measured_ = false;
    refresh();
}

void MeasurementsWindow::refresh() {
    paced_.stop();
    text_->setPlainText(measuredText());
}

bool MeasurementsWindow::measureShown() {
    if (measured_ && lastSerial_ == c_.shown.serial) {
        return problem_.isEmpty();
    }
    measured_ = true;
    lastSerial_ = c_.shown.serial;
    problem_.clear();
    const std::vector<double> samples = measure::shownSamples(c_);
    try {
        last_ =
            measure::measureBatch(samples, measure::shownSampleRate(c_), measure::shownScale(c_));
    } catch (const measure::NoTone& e) {
        problem_ = std::string(e.what()) == measure::kNoToneReason
                       ? QString::fromUtf8(kNoToneText)
                       : QStringLiteral("Nothing to measure in this batch: ") +
                             QString::fromStdString(e.what());
        return false;
    } catch (const std::invalid_argument& e) {
        problem_ = QString::fromStdString(std::string("Cannot measure this batch: ") + e.what());
        return false;
    }
    if (extras_.averageLength() != average_.length()) {
        average_.setLength(extras_.averageLength());
    }
    average_.add(last_, core::batchSourceKey(c_));
    return true;
}

QString MeasurementsWindow::measuredText() {
    if (!measure::hasBatch(c_)) {
        return QString::fromUtf8(measure::kNothingToMeasure);
    }
    if (!measureShown()) {
        return problem_;
    }
    measure::Measurement shown = last_;
    QString heading;
    if (average_.length() > 0) {
        shown = *average_.value();
        heading = QStringLiteral("Average of %1 of %2 batches\n\n")
                      .arg(average_.count())
                      .arg(average_.length());
    }
    return heading + QString::fromStdString(measure::measurementTable(shown, c_.shown.source));
}

void MeasurementsWindow::copy() const {
    QApplication::clipboard()->setText(text_->toPlainText());
}

} // namespace zentrova::qt
