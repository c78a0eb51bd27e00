#include "app/spectrogram_png.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>

#include "qt/spectrogram_picture.h"
#include "spectrogram/colour_map.h"

namespace zentrova::app {

namespace {

// The least height of a file's picture, in pixels: room for a colour bar with labels
// every few dB.
constexpr int kLeastPictureHeight = 400;

// The picture's labels need Qt's fonts, which need an application; the command line has
// none and may have no display, so it gets one on the offscreen platform. It lives
// until the program ends.
void ensureApplication() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    static int argc = 3;
    static char name[] = "zentrova-analyse";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    new QGuiApplication(argc, argv);
}

} // namespace

std::string spectrogramPng(const spectrogram::FileGrid& grid, const spectrogram::LevelRange& range,
                           const FilePictureText& text) {
    ensureApplication();
    qt::SpectrogramFrame frame;
    // A file of few rows has each drawn as several lines of pixels, so that the picture,
    // and the colour bar beside it, are tall enough to read levels off.
    const int rows = grid.pictureRows();
    const int tall =
        rows > 0 && rows < kLeastPictureHeight ? (kLeastPictureHeight + rows - 1) / rows : 1;
    frame.levels = QImage(grid.lines(), rows * tall, QImage::Format_RGB32);
    if (frame.levels.isNull()) {
        return {};
    }
    const auto& map = spectrogram::ColourMap::viridis();
    for (int p = 0; p < rows; ++p) {
        auto* first = reinterpret_cast<std::uint32_t*>(frame.levels.scanLine(p * tall));
        map.colourRow(grid.pictureRow(p), grid.lines(), range, first);
        for (int copy = 1; copy < tall; ++copy) {
            std::copy(first, first + grid.lines(),
                      reinterpret_cast<std::uint32_t*>(frame.levels.scanLine(p * tall + copy)));
        }
    }
    frame.range = range;
    frame.hzPerLine = text.hzPerLine;
    frame.time = {text.timeAtTop, text.timePerPictureRow / tall,
                  QString::fromStdString(text.timeCaption)};
    frame.title = QString::fromStdString(text.title);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!qt::spectrogramPicture(frame).save(&buffer, "PNG")) {
        return {};
    }
    return bytes.toStdString();
}

} // namespace zentrova::app
