#include "qt/spectrogram_window.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "core/plot_procedures.h"
#include "measure/number_text.h"
#include "measure/shown_values.h"
#include "qt/entry_guard.h"
#include "qt/save_folder.h"
#include "spectrogram/colour_map.h"

namespace zentrova::qt {

// The drawing area: the frame at the widget's size, and the readout under the pointer.
class SpectrogramWindow::Plot : public QWidget {
public:
    explicit Plot(SpectrogramWindow& owner) : QWidget(&owner), owner_(owner) {
        setMouseTracking(true);
        setMinimumSize(360, 300);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        guarded([this] {
            QPainter painter(this);
            painter.fillRect(rect(), palette().window());
            drawSpectrogram(painter, layoutIn(size()), owner_.frame());
        });
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        guarded([this] { owner_.fitRowsToPlot(); });
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        guarded([&] { owner_.readout_->setText(owner_.readoutAt(event->position().toPoint())); });
    }
    void leaveEvent(QEvent*) override {
        guarded([this] { owner_.readout_->clear(); });
    }

private:
    SpectrogramWindow& owner_;
};

namespace {

// Kept rows' place below the newest while the window fills: the window's grey.
constexpr QRgb kNoRowColour = 0xFFC0C0C0;

QString rateText(std::optional<double> rate) {
    return rate ? QStringLiteral("sampled at %1 Hz").arg(*rate, 0, 'g', 10)
                : QStringLiteral("rate unknown");
}

} // namespace

SpectrogramWindow::SpectrogramWindow(QWidget* owner, state::Context& c,
                                     measure::SpectrumExtras& extras, Save save)
    : QWidget(owner, Qt::Window), c_(c), save_(std::move(save)), plot_(new Plot(*this)),
      status_(new QLabel(QString::fromUtf8(kNoRowsText), this)), readout_(new QLabel(this)),
      pause_(new QPushButton(QStringLiteral("Pause"), this)),
      follow_(new QCheckBox(QStringLiteral("Range follows the data"), this)),
      floor_(new QDoubleSpinBox(this)), top_(new QDoubleSpinBox(this)) {
    setWindowTitle(QStringLiteral("Spectrogram"));
    setObjectName(QStringLiteral("SpectrogramWindow"));
    pause_->setCheckable(true);
    connect(pause_, &QPushButton::toggled, this,
            [this](bool on) { guarded([&] { setPaused(on); }); });
    auto* clearButton = new QPushButton(QStringLiteral("Clear"), this);
    connect(clearButton, &QPushButton::clicked, this, guardedSlot([this] { clear(); }));
    auto* saveButton = new QPushButton(QStringLiteral("Save picture..."), this);
    connect(saveButton, &QPushButton::clicked, this, guardedSlot([this] { askAndSave(); }));
    auto* copyButton = new QPushButton(QStringLiteral("Copy"), this);
    copyButton->setToolTip(QStringLiteral("Copies the picture to the clipboard"));
    connect(copyButton, &QPushButton::clicked, this, guardedSlot([this] { copyPicture(); }));

    for (QDoubleSpinBox* box : {floor_, top_}) {
        box->setRange(-300.0, 100.0);
        box->setDecimals(1);
        box->setSuffix(QStringLiteral(" dB"));
        box->setEnabled(false);
        connect(box, &QDoubleSpinBox::valueChanged, this,
                guardedSlot([this] { takeRangeControls(); }));
    }
    follow_->setChecked(true);
    connect(follow_, &QCheckBox::toggled, this, [this](bool on) {
        guarded([&] {
            if (!on) {
                const spectrogram::LevelRange now = range();
                floor_->setValue(now.floor);
                top_->setValue(now.top);
            }
            floor_->setEnabled(!on);
            top_->setEnabled(!on);
            takeRangeControls();
        });
    });
    status_->setToolTip(QStringLiteral(
        "Levels in dB of full scale from a Hann-windowed transform of each batch: a tone at a "
        "line's centre reads its level; between two lines up to 1.4 dB lower"));

    auto* controls = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{pause_, clearButton, saveButton, copyButton}) {
        controls->addWidget(w);
    }
    controls->addSpacing(12);
    controls->addWidget(follow_);
    controls->addWidget(new QLabel(QStringLiteral("Floor"), this));
    controls->addWidget(floor_);
    controls->addWidget(new QLabel(QStringLiteral("Top"), this));
    controls->addWidget(top_);
    controls->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(plot_, 1);
    layout->addWidget(status_);
    layout->addWidget(readout_);
    resize(760, 560);

    // The plot shows new rows at the screen's pace, however fast batches come.
    repaint_ = std::make_unique<FrameThrottle>(screenFramePeriodMs(), [this] { plot_->update(); });
    // The spectrum's extras live as long as the program; this window may go first.
    QPointer<SpectrogramWindow> self(this);
    extras.listen([self] {
        if (self) {
            self->onBatch();
        }
    });
}

void SpectrogramWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    guarded([this] { takeBatch(); });
}

void SpectrogramWindow::onBatch() {
    if (isVisible() && !paused_) {
        takeBatch();
    }
}

QString SpectrogramWindow::title() const {
    return QString::fromStdString(c_.shown.source) + QStringLiteral(", ") +
           rateText(measure::shownSampleRate(c_));
}

void SpectrogramWindow::takeBatch() {
    if (!measure::hasBatch(c_) || c_.shown.serial == lastSerial_) {
        return;
    }
    lastSerial_ = c_.shown.serial;
    // The batch at its source's own resolution where the source gives it, else the
    // 8-bit samples every plot draws.
    std::span<const double> samples = c_.shown.values;
    state::SampleScale scale = c_.shown.scale;
    if (samples.empty()) {
        const int n = c_.m.SampleCount;
        eightBit_.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            eightBit_[static_cast<std::size_t>(i)] = c_.m.Samples[static_cast<std::size_t>(i) + 1];
        }
        samples = eightBit_;
        scale = state::SampleScale::eightBit();
    }
    const bool hadRows = rows_.rows() > 0;
    try {
        const bool fresh = rows_.add(core::batchSourceKey(c_), samples, scale,
                                     measure::shownSampleRate(c_), c_.platform.monotonicSeconds());
        if (fresh) {
            status_->setText(hadRows
                                 ? QStringLiteral("New spectrogram: the source, rate, file, slot "
                                                  "or channel changed; now ") +
                                       title()
                                 : QStringLiteral("Spectrogram of ") + title());
        }
    } catch (const std::invalid_argument&) {
        status_->setText(
            QStringLiteral("A batch of %1 samples cannot be drawn: a row needs a power "
                           "of two of them")
                .arg(samples.size()));
        return;
    }
    repaint_->request();
}

void SpectrogramWindow::setPaused(bool paused) {
    paused_ = paused;
    if (pause_->isChecked() != paused) {
        pause_->setChecked(paused);
    }
    pause_->setText(paused ? QStringLiteral("Resume") : QStringLiteral("Pause"));
    if (!paused) {
        takeBatch();
    }
}

void SpectrogramWindow::clear() {
    rows_.clear();
    lastSerial_ = c_.shown.serial; // the batch shown now belongs to the cleared rows
    status_->setText(QString::fromUtf8(kNoRowsText));
    plot_->update();
}

void SpectrogramWindow::setRange(std::optional<spectrogram::LevelRange> range) {
    if (range) {
        follow_->setChecked(false);
        top_->setValue(range->top);
        floor_->setValue(range->floor);
    } else {
        follow_->setChecked(true);
    }
    takeRangeControls();
}

void SpectrogramWindow::takeRangeControls() {
    if (follow_->isChecked()) {
        userRange_.reset();
    } else {
        // A floor at or above the top leaves a 1 dB range below the top.
        const double top = top_->value();
        userRange_ = spectrogram::LevelRange{std::min(floor_->value(), top - 1.0), top};
    }
    plot_->update();
}

spectrogram::LevelRange SpectrogramWindow::range() const {
    if (userRange_) {
        return *userRange_;
    }
    const auto levels = rows_.allLevels();
    return spectrogram::followingRange(levels.data(), levels.size());
}

void SpectrogramWindow::fitRowsToPlot() {
    rows_.setCapacity(layoutIn(plot_->size()).plot.height());
}

QWidget& SpectrogramWindow::plot() const {
    return *plot_;
}

SpectrogramLayout SpectrogramWindow::plotLayout() const {
    return layoutIn(plot_->size());
}

SpectrogramFrame SpectrogramWindow::frame() const {
    SpectrogramFrame f;
    f.range = range();
    f.title = rows_.rows() > 0 ? title() : QString();
    if (rows_.lines() == 0) {
        return f;
    }
    QImage levels(rows_.lines(), rows_.capacity(), QImage::Format_RGB32);
    levels.fill(kNoRowColour);
    const auto& map = spectrogram::ColourMap::viridis();
    for (int age = 0; age < rows_.rows(); ++age) {
        map.colourRow(rows_.row(age), rows_.lines(), f.range,
                      reinterpret_cast<std::uint32_t*>(levels.scanLine(age)));
    }
    f.levels = std::move(levels);
    if (rows_.rateHz()) {
        f.hzPerLine = *rows_.lineHz(1);
    }
    // The newest batch's number at the top, counting back down the rows.
    f.time = {static_cast<double>(rows_.added()) + 0.5, -1.0, QStringLiteral("batch")};
    return f;
}

QString SpectrogramWindow::readoutAt(QPoint p) const {
    const QRect plot = plotLayout().plot;
    if (!plot.contains(p) || rows_.rows() == 0) {
        return {};
    }
    const int age = (p.y() - plot.top()) * rows_.capacity() / plot.height();
    const int line = (p.x() - plot.left()) * rows_.lines() / plot.width();
    if (age >= rows_.rows() || line >= rows_.lines()) {
        return {};
    }
    const spectrogram::RowInfo& info = rows_.info(age);
    const auto hz = rows_.lineHz(line);
    const QString where = hz ? QString::fromStdString(measure::frequencyText(*hz, *rows_.lineHz(1)))
                             : QStringLiteral("bin %1").arg(line);
    // QString::number writes a point under every locale, as the rest of the program does.
    const QString level = QString::number(rows_.row(age)[line], 'f', 1) + QStringLiteral(" dBFS");
    return QStringLiteral("batch %1, %2 s after the first   %3   %4")
        .arg(info.number)
        .arg(QString::number(info.seconds, 'f', 2), where, level);
}

bool SpectrogramWindow::savePictureTo(const std::string& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture().save(&buffer, "PNG");
    if (!save_(path, bytes.toStdString())) {
        return false;
    }
    rememberSaveFolder(QString::fromStdString(path));
    return true;
}

void SpectrogramWindow::copyPicture() const {
    QApplication::clipboard()->setImage(picture());
}

void SpectrogramWindow::askAndSave() {
    const toolkit::DateTime t = c_.platform.now();
    char name[64];
    std::snprintf(name, sizeof name, "spectrogram-%04d%02d%02d-%02d%02d%02d.png", t.year, t.month,
                  t.day, t.hour, t.minute, t.second);
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save picture"), QDir(saveDialogFolder()).filePath(QString(name)),
        QStringLiteral("PNG pictures (*.png);;All files (*)"));
    if (!path.isEmpty()) {
        savePictureTo(path.toStdString());
    }
}

} // namespace zentrova::qt
