#include "qt/fonts.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace zentrova::qt {

namespace {

constexpr double kLayoutDpi = 96.0;
// Liberation Sans is about as wide as Arial; the narrow face was some 6 % narrower.
constexpr int kNarrowStretch = 94;

bool isNarrowFace(const std::string& name) {
    return name.empty() || name == "MS Sans Serif";
}

QString familyFor(const std::string& name) {
    if (isNarrowFace(name)) {
        return QStringLiteral("Liberation Sans");
    }
    return QString::fromStdString(name);
}

double pointsFor(const toolkit::Font& font) {
    // 8.25 points of the bitmap face is its 8-point size.
    return font.points == 8.25 ? 8.0 : font.points;
}

double screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInchY() : kLayoutDpi;
    return dpi > 0 ? dpi : kLayoutDpi;
}

} // namespace

QFont toQFont(const toolkit::Font& font, double scale) {
    QFont f(familyFor(font.name));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointsFor(font) * kLayoutDpi / screenDpi() * scale);
    f.setBold(font.bold);
    const int face = isNarrowFace(font.name) ? kNarrowStretch : 100;
    if (face != 100 || font.stretch != 100) {
        f.setStretch(static_cast<int>(std::lround(face * font.stretch / 100.0)));
    }
    return f;
}

} // namespace zentrova::qt
