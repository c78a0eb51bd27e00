#include "qt/plot_tools.h"

#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <cmath>
#include <cstdio>

#include "core/plot_procedures.h"
#include "measure/peak_mark.h"
#include "measure/plot_bins.h"
#include "measure/plot_csv.h"
#include "measure/shown_values.h"
#include "measure/spectrum_readout.h"
#include "qt/entry_guard.h"
#include "qt/geometry.h"
#include "qt/report_picture.h"
#include "qt/save_folder.h"
#include "qt/user_settings.h"
#include "toolkit/failure.h"
#include "toolkit/twips.h"

namespace zentrova::qt {

namespace tk = toolkit;

PlotTools::PlotTools(FormView& window, state::Context& c, measure::SpectrumExtras* extras)
    : QObject(&window), window_(window), c_(c), extras_(extras) {
    window_.setMouseTracking(true);
    window_.installEventFilter(this);
    takeSettings();
    if (extras_ != nullptr) {
        // A new batch under a pointer held still: the readout reads the new batch. The
        // extras outlive this window's tools.
        QPointer<PlotTools> self(this);
        extras_->listen([self] {
            if (self && self->pointer_ && self->readoutShown()) {
                self->showReadout(self->readoutAt(*self->pointer_), *self->pointer_);
            }
        });
    }
}

namespace {
constexpr const char* kAverageKey = "spectrum/average";
constexpr const char* kPeakHoldKey = "spectrum/peak_hold";
} // namespace

void PlotTools::takeSettings() {
    if (extras_ == nullptr) {
        return;
    }
    const auto settings = userSettings();
    bool ok = false;
    const int average = settings->value(kAverageKey, 0).toInt(&ok);
    try {
        extras_->setAverageLength(ok ? average : 0);
    } catch (const std::invalid_argument&) {
        extras_->setAverageLength(0); // not a length the menu offers
    }
    extras_->setPeakHold(settings->value(kPeakHoldKey, false).toBool());
}

void PlotTools::keepSettings() const {
    if (extras_ == nullptr) {
        return;
    }
    const auto settings = userSettings();
    settings->setValue(kAverageKey, extras_->averageLength());
    settings->setValue(kPeakHoldKey, extras_->peakHold());
    settings->sync();
}

void PlotTools::redraw() {
    window_.gate().run([this] { state::Context::run(c_.call.Analysis); });
}

void PlotTools::setAverage(int batches) {
    extras_->setAverageLength(batches);
    keepSettings();
    redraw();
    if (measurements_ != nullptr) {
        measurements_->restartAverage();
    }
}

void PlotTools::restartAverage() {
    extras_->restartAverage();
    // The batch in hand starts the average again.
    extras_->setAverageLength(extras_->averageLength());
    redraw();
    if (measurements_ != nullptr) {
        measurements_->restartAverage();
    }
}

void PlotTools::setPeakHold(bool on) {
    extras_->setPeakHold(on);
    keepSettings();
    redraw();
}

void PlotTools::resetPeakHold() {
    extras_->resetPeakHold();
    redraw();
}

bool PlotTools::setMarkerAt(char which, QPoint p) {
    if (extras_ == nullptr || plotAt(p) != Plot::Spectrum || !measure::hasBatch(c_)) {
        return false;
    }
    // The strongest bin within a few columns either side of the pointer.
    const double reach = core::kMarkerReachColumns * tk::kTwipsPerPixel;
    const double left = p.x() * tk::kTwipsPerPixel;
    const auto bin = measure::binAtColumn(c_.m, measure::analysedValues(c_), left - reach,
                                          left + tk::kTwipsPerPixel + reach);
    if (!bin) {
        return false;
    }
    (which == 'A' ? extras_->markers().a : extras_->markers().b) = *bin;
    redraw();
    return true;
}

void PlotTools::clearMarkers() {
    extras_->clearMarkers();
    redraw();
}

MeasurementsWindow& PlotTools::showMeasurements() {
    if (measurements_ == nullptr) {
        measurements_ = new MeasurementsWindow(&window_, c_, *extras_);
    }
    measurements_->show();
    measurements_->raise();
    measurements_->activateWindow();
    return *measurements_;
}

SpectrogramWindow& PlotTools::showSpectrogram() {
    if (spectrogram_ == nullptr) {
        spectrogram_ = new SpectrogramWindow(
            &window_, c_, *extras_, [this](const std::string& path, const std::string& bytes) {
                return save(path, bytes);
            });
    }
    spectrogram_->show();
    spectrogram_->raise();
    spectrogram_->activateWindow();
    return *spectrogram_;
}

PlotTools::~PlotTools() {
    // The sound card's window and the source's hook go before the sound card.
    delete soundCardWindow_;
    if (soundCard_) {
        c_.call.otherSourceTaken = nullptr;
    }
}

SoundCardWindow& PlotTools::showSoundCard() {
    if (soundCardWindow_ == nullptr) {
        soundCard_ = std::make_unique<audio::SoundCard>(c_);
        c_.call.otherSourceTaken = [card = soundCard_.get()] { card->otherSourceTaken(); };
        soundCardWindow_ = new SoundCardWindow(&window_, *soundCard_, window_.gate());
    }
    soundCardWindow_->show();
    soundCardWindow_->raise();
    soundCardWindow_->activateWindow();
    return *soundCardWindow_;
}

QPoint PlotTools::toForm(QPointF windowPoint) const {
    const QPointF p = (windowPoint - QPointF(window_.origin())) / window_.scale();
    return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

QPoint PlotTools::toWindow(QPoint formPoint) const {
    return window_.origin() +
           QPoint(static_cast<int>(std::lround(formPoint.x() * window_.scale())),
                  static_cast<int>(std::lround(formPoint.y() * window_.scale())));
}

QRect PlotTools::panelRect(Plot plot) const {
    switch (plot) {
    case Plot::Waveform:
        return toPixels(core::inputPanel(c_.m));
    case Plot::Spectrum:
        return toPixels(core::analysisPanel(c_.m));
    case Plot::None:
        break;
    }
    return {};
}

PlotTools::Plot PlotTools::plotAt(QPoint p) const {
    if (c_.m.PlotWidth <= 0) {
        return Plot::None; // not started yet
    }
    for (const Plot plot : {Plot::Waveform, Plot::Spectrum}) {
        if (panelRect(plot).contains(p)) {
            return plot;
        }
    }
    return Plot::None;
}

QString PlotTools::readoutAt(QPoint p) const {
    if (plotAt(p) != Plot::Spectrum) {
        return {};
    }
    if (!measure::hasBatch(c_)) {
        return measure::kNothingToMeasure;
    }
    // The pixel column under the pointer, in twips.
    const double left = p.x() * tk::kTwipsPerPixel;
    const auto bin =
        measure::binAtColumn(c_.m, measure::analysedValues(c_), left, left + tk::kTwipsPerPixel);
    return bin ? QString::fromStdString(measure::readoutText(c_, *bin, extras_)) : QString();
}

const QLabel& PlotTools::readout() const {
    if (readout_ == nullptr) {
        // A child of the window, made at its first show: its style sheet is the only
        // one in the window, and a start that never shows it does without.
        readout_ = new QLabel(&window_);
        readout_->setStyleSheet("QLabel { background: #ffffe0; color: black; border: 1px "
                                "solid #808080; padding: 1px 3px; }");
        readout_->setAttribute(Qt::WA_TransparentForMouseEvents);
        readout_->hide();
    }
    return *readout_;
}

void PlotTools::hideReadout() {
    if (readout_ != nullptr) {
        readout_->hide();
    }
}

void PlotTools::showReadout(const QString& text, QPoint near) {
    if (text.isEmpty()) {
        hideReadout();
        return;
    }
    readout();
    readoutNear_ = near;
    // The text at the window's scale, as the form's own texts are drawn.
    readout_->setFont(window_.font());
    readout_->setText(text);
    readout_->adjustSize();
    // Beside the pointer, kept inside the window.
    const int gap = static_cast<int>(std::lround(12 * window_.scale()));
    QPoint at = toWindow(near) + QPoint(gap, gap);
    at.setX(std::min(at.x(), window_.width() - readout_->width() - 2));
    at.setY(std::min(at.y(), window_.height() - readout_->height() - 2));
    readout_->move(at);
    readout_->show();
    readout_->raise();
}

void PlotTools::followScale() {
    if (readoutShown()) {
        showReadout(readout_->text(), readoutNear_);
    }
}

void PlotTools::markPeak() {
    pointer_.reset(); // the peak's readout stays as it was marked
    const QRect spectrum = panelRect(Plot::Spectrum);
    const QPoint middle(spectrum.left() + spectrum.width() / 3,
                        spectrum.top() + spectrum.height() / 4);
    if (!measure::hasBatch(c_)) {
        showReadout(measure::kNothingToMeasure, middle);
        return;
    }
    const int bin = measure::peakBin(c_, extras_);
    const double x = measure::drawnX(c_.m, bin) / tk::kTwipsPerPixel;
    showReadout("Peak: " + QString::fromStdString(measure::readoutText(c_, bin, extras_)),
                QPoint(static_cast<int>(x), middle.y()));
}

std::string PlotTools::csvOf(Plot plot) const {
    return plot == Plot::Waveform ? measure::waveformCsv(c_) : measure::spectrumCsv(c_, extras_);
}

QImage PlotTools::pictureOf(Plot plot) const {
    const QRect panel = panelRect(plot);
    QImage image =
        window_.grab(QRect(toWindow(panel.topLeft()), panel.size() * window_.scale())).toImage();
    return image;
}

QImage PlotTools::reportPictureOf(Plot plot) const {
    // The plot, with the spectrum's scale captions that show beneath it.
    QRect region = panelRect(plot);
    if (plot == Plot::Spectrum) {
        for (const char* name : {"Text1", "Text2"}) {
            for (int i = 0; i < 5; ++i) {
                const tk::Control* caption = c_.main.find(name, i);
                if (caption != nullptr && caption->visible()) {
                    region |= toPixels(caption->rect());
                }
            }
        }
    }
    const QImage grabbed =
        window_.grab(QRect(toWindow(region.topLeft()), region.size() * window_.scale())).toImage();
    // The same description as the CSV's header line.
    QString header = QString::fromStdString(csvOf(plot));
    header = header.left(header.indexOf('\n'));
    if (header.startsWith(QStringLiteral("# "))) {
        header.remove(0, 2);
    }
    const QStringList heading{plot == Plot::Waveform ? QStringLiteral("Input waveform")
                                                     : QStringLiteral("Spectrum"),
                              header};
    QStringList readoutLines;
    if (plot == Plot::Spectrum) {
        if (readoutShown()) {
            readoutLines << readout_->text().split('\n');
        }
        if (extras_ != nullptr) {
            const std::string markers = measure::markerDifferenceText(c_, *extras_);
            if (!markers.empty()) {
                readoutLines << QString::fromStdString(markers);
            }
        }
    }
    // The window's font is at its scale, as the grab is.
    return reportPicture(grabbed, heading, readoutLines, window_.font());
}

bool PlotTools::save(const std::string& path, const std::string& bytes) {
    try {
        c_.writer.replace(path, bytes);
        return true;
    } catch (const tk::Failure& failure) {
        c_.m.ErrorContext = path;
        if (c_.call.waitresponse) {
            window_.gate().run(
                [&] { c_.call.waitresponse(failure.code(), failure.description()); });
        }
        return false;
    }
}

bool PlotTools::saveCsvTo(Plot plot, const std::string& path) {
    return save(path, csvOf(plot));
}

bool PlotTools::savePictureTo(Plot plot, const std::string& path, Picture picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    (picture == Picture::Report ? reportPictureOf(plot) : pictureOf(plot)).save(&buffer, "PNG");
    return save(path, bytes.toStdString());
}

std::string PlotTools::suggestedName(Plot plot, const char* extension) const {
    const tk::DateTime t = c_.platform.now();
    char name[64];
    std::snprintf(name, sizeof name, "%s-%04d%02d%02d-%02d%02d%02d.%s",
                  plot == Plot::Waveform ? "waveform" : "spectrum", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, extension);
    return QDir(saveDialogFolder()).filePath(name).toStdString();
}

void PlotTools::askAndSaveCsv(Plot plot) {
    const QString path = QFileDialog::getSaveFileName(
        &window_, "Save as CSV", QString::fromStdString(suggestedName(plot, "csv")),
        "CSV files (*.csv);;All files (*)");
    if (!path.isEmpty() && saveCsvTo(plot, path.toStdString())) {
        rememberSaveFolder(path);
    }
}

void PlotTools::askAndSavePicture(Plot plot) {
    const QString path = QFileDialog::getSaveFileName(
        &window_, "Save picture", QString::fromStdString(suggestedName(plot, "png")),
        "PNG pictures (*.png);;All files (*)");
    if (!path.isEmpty() && savePictureTo(plot, path.toStdString(), Picture::Report)) {
        rememberSaveFolder(path);
    }
}

std::unique_ptr<QMenu> PlotTools::menuAt(QPoint p) {
    const Plot plot = plotAt(p);
    if (plot == Plot::None) {
        return nullptr;
    }
    auto menu = std::make_unique<QMenu>(&window_);
    menu->addAction("Copy as CSV", guardedSlot([this, plot] {
                        QApplication::clipboard()->setText(QString::fromStdString(csvOf(plot)));
                    }));
    menu->addAction("Save as CSV...", guardedSlot([this, plot] { askAndSaveCsv(plot); }));
    menu->addAction("Save picture...", guardedSlot([this, plot] { askAndSavePicture(plot); }));
    if (plot == Plot::Spectrum) {
        menu->addSeparator();
        menu->addAction("Mark peak", guardedSlot([this] { markPeak(); }));
        if (extras_ != nullptr) {
            addExtrasEntries(*menu, p);
        }
    }
    return menu;
}

void PlotTools::addExtrasEntries(QMenu& menu, QPoint p) {
    menu.addAction("Measurements...", guardedSlot([this] { showMeasurements(); }));
    menu.addAction("Spectrogram...", guardedSlot([this] { showSpectrogram(); }));
    menu.addAction("Sound Card...", guardedSlot([this] { showSoundCard(); }));
    menu.addSeparator();
    QMenu* average = menu.addMenu("Average");
    auto* lengths = new QActionGroup(average);
    for (const int n : measure::kAverageLengths) {
        QAction* a =
            average->addAction(n == 0 ? QStringLiteral("Off") : QStringLiteral("%1 batches").arg(n),
                               guardedSlot([this, n] { setAverage(n); }));
        a->setCheckable(true);
        a->setChecked(extras_->averageLength() == n);
        lengths->addAction(a);
    }
    QAction* restart = menu.addAction("Restart average", guardedSlot([this] { restartAverage(); }));
    restart->setEnabled(extras_->averageLength() > 0);
    QAction* hold =
        menu.addAction("Peak hold", [this](bool on) { guarded([&] { setPeakHold(on); }); });
    hold->setCheckable(true);
    hold->setChecked(extras_->peakHold());
    QAction* reset = menu.addAction("Reset peak hold", guardedSlot([this] { resetPeakHold(); }));
    reset->setEnabled(extras_->peakHold());
    menu.addSeparator();
    const bool overTrace = measure::hasBatch(c_);
    menu.addAction("Set marker A here", guardedSlot([this, p] { setMarkerAt('A', p); }))
        ->setEnabled(overTrace);
    menu.addAction("Set marker B here", guardedSlot([this, p] { setMarkerAt('B', p); }))
        ->setEnabled(overTrace);
    QAction* clear = menu.addAction("Clear markers", guardedSlot([this] { clearMarkers(); }));
    clear->setEnabled(extras_->markers().a || extras_->markers().b);
}

bool PlotTools::eventFilter(QObject* watched, QEvent* event) {
    return guarded(false, [&] { return filter(watched, event); });
}

bool PlotTools::filter(QObject* watched, QEvent* event) {
    if (watched != &window_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPoint p = toForm(static_cast<QMouseEvent*>(event)->position());
        if (plotAt(p) == Plot::Spectrum) {
            pointer_ = p;
            showReadout(readoutAt(p), p);
        } else {
            pointer_.reset();
            hideReadout();
        }
        break;
    }
    case QEvent::Leave:
        pointer_.reset();
        hideReadout();
        break;
    case QEvent::Resize:
        // The window takes its new scale in its own handling of the event, after this.
        QTimer::singleShot(0, this, guardedSlot([this] { followScale(); }));
        break;
    case QEvent::ContextMenu: {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        if (auto menu = menuAt(toForm(QPointF(menuEvent->pos())))) {
            menu->exec(menuEvent->globalPos());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace zentrova::qt
