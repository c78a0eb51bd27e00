#include "qt/plot_tools.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMouseEvent>
#include <cmath>
#include <cstdio>

#include "core/measurements.h"
#include "qt/geometry.h"
#include "toolkit/failure.h"
#include "toolkit/twips.h"

namespace zentrova::qt {

namespace tk = toolkit;

PlotTools::PlotTools(FormView& window, state::Context& c)
    : QObject(&window), window_(window), c_(c), readout_(new QLabel(&window)) {
    readout_->setStyleSheet("QLabel { background: #ffffe0; color: black; border: 1px solid "
                            "#808080; padding: 1px 3px; }");
    readout_->setAttribute(Qt::WA_TransparentForMouseEvents);
    readout_->hide();
    window_.setMouseTracking(true);
    window_.installEventFilter(this);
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
    if (!core::hasBatch(c_)) {
        return core::kNothingToMeasure;
    }
    // The pixel column under the pointer, in twips.
    const double left = p.x() * tk::kTwipsPerPixel;
    const auto bin =
        core::binAtColumn(c_.m, core::analysedValues(c_), left, left + tk::kTwipsPerPixel);
    return bin ? QString::fromStdString(core::readoutText(c_, *bin)) : QString();
}

void PlotTools::showReadout(const QString& text, QPoint near) {
    if (text.isEmpty()) {
        readout_->hide();
        return;
    }
    readout_->setText(text);
    readout_->adjustSize();
    // Beside the pointer, kept inside the window.
    QPoint at = near + QPoint(12, 12);
    at.setX(std::min(at.x(), window_.width() - readout_->width() - 2));
    at.setY(std::min(at.y(), window_.height() - readout_->height() - 2));
    readout_->move(at);
    readout_->show();
    readout_->raise();
}

void PlotTools::markPeak() {
    const QRect spectrum = panelRect(Plot::Spectrum);
    const QPoint middle(spectrum.left() + spectrum.width() / 3,
                        spectrum.top() + spectrum.height() / 4);
    if (!core::hasBatch(c_)) {
        showReadout(core::kNothingToMeasure, middle);
        return;
    }
    const int bin = core::strongestBin(c_.m, core::analysedValues(c_));
    const double x = core::drawnX(c_.m, bin) / tk::kTwipsPerPixel;
    showReadout("Peak: " + QString::fromStdString(core::readoutText(c_, bin)),
                QPoint(static_cast<int>(x), middle.y()));
}

std::string PlotTools::csvOf(Plot plot) const {
    return plot == Plot::Waveform ? core::waveformCsv(c_) : core::spectrumCsv(c_);
}

QImage PlotTools::pictureOf(Plot plot) const {
    QImage image = window_.grab(panelRect(plot)).toImage();
    return image;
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

bool PlotTools::savePictureTo(Plot plot, const std::string& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pictureOf(plot).save(&buffer, "PNG");
    return save(path, bytes.toStdString());
}

std::string PlotTools::suggestedName(Plot plot, const char* extension) const {
    const tk::DateTime t = c_.platform.now();
    char name[64];
    std::snprintf(name, sizeof name, "%s-%04d%02d%02d-%02d%02d%02d.%s",
                  plot == Plot::Waveform ? "waveform" : "spectrum", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, extension);
    return (c_.workDir / name).string();
}

void PlotTools::askAndSaveCsv(Plot plot) {
    const QString path = QFileDialog::getSaveFileName(
        &window_, "Save as CSV", QString::fromStdString(suggestedName(plot, "csv")),
        "CSV files (*.csv);;All files (*)");
    if (!path.isEmpty()) {
        saveCsvTo(plot, path.toStdString());
    }
}

void PlotTools::askAndSavePicture(Plot plot) {
    const QString path = QFileDialog::getSaveFileName(
        &window_, "Save picture", QString::fromStdString(suggestedName(plot, "png")),
        "PNG pictures (*.png);;All files (*)");
    if (!path.isEmpty()) {
        savePictureTo(plot, path.toStdString());
    }
}

std::unique_ptr<QMenu> PlotTools::menuAt(QPoint p) {
    const Plot plot = plotAt(p);
    if (plot == Plot::None) {
        return nullptr;
    }
    auto menu = std::make_unique<QMenu>(&window_);
    menu->addAction("Copy as CSV", [this, plot] {
        QApplication::clipboard()->setText(QString::fromStdString(csvOf(plot)));
    });
    menu->addAction("Save as CSV...", [this, plot] { askAndSaveCsv(plot); });
    menu->addAction("Save picture...", [this, plot] { askAndSavePicture(plot); });
    if (plot == Plot::Spectrum) {
        menu->addSeparator();
        menu->addAction("Mark peak", [this] { markPeak(); });
    }
    return menu;
}

bool PlotTools::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (plotAt(p) == Plot::Spectrum) {
            showReadout(readoutAt(p), p);
        } else {
            readout_->hide();
        }
        break;
    }
    case QEvent::Leave:
        readout_->hide();
        break;
    case QEvent::ContextMenu: {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        if (auto menu = menuAt(menuEvent->pos())) {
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
