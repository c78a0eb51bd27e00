#include "qt/fonts.h"

#include <QGuiApplication>
#include <QScreen>

namespace zentrova::qt {

namespace {

constexpr double kLayoutDpi = 96.0;

QString familyFor(const std::string& name) {
    if (name.empty() || name == "MS Sans Serif") {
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

QFont toQFont(const toolkit::Font& font) {
    QFont f(familyFor(font.name));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointsFor(font) * kLayoutDpi / screenDpi());
    f.setBold(font.bold);
    return f;
}

} // namespace zentrova::qt
