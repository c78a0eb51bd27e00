#include "app/spectrogram_png.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>

#include "qt/spectrogram_picture.h"
#include "spectrogram/colour_map.h"

namespace zentrova::app {

namespace {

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
    frame.levels = QImage(grid.lines(), grid.pictureRows(), QImage::Format_RGB32);
    if (frame.levels.isNull()) {
        return {};
    }
    const auto& map = spectrogram::ColourMap::viridis();
    for (int p = 0; p < grid.pictureRows(); ++p) {
        map.colourRow(grid.pictureRow(p), grid.lines(), range,
                      reinterpret_cast<std::uint32_t*>(frame.levels.scanLine(p)));
    }
    frame.range = range;
    frame.hzPerLine = text.hzPerLine;
    frame.time = {text.timeAtTop, text.timePerPictureRow, QString::fromStdString(text.timeCaption)};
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
