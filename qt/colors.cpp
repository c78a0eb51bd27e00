#include "qt/colors.h"

#include <QApplication>
#include <QPalette>
#include <array>
#include <optional>

namespace zentrova::qt {

namespace {

// The classic desktop colours, by system colour index.
constexpr std::array<QRgb, 25> kClassic = {
    0xC0C0C0, 0x008080, 0x000080, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000, 0x000000,
    0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x000080, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080,
    0x000000, 0xC0C0C0, 0xFFFFFF, 0x000000, 0xC0C0C0, 0x000000, 0xFFFFE1,
};

std::optional<QPalette::ColorRole> paletteRole(unsigned index) {
    switch (index) {
    case 4: // menu: the face of menus and of entry fields drawn like them
    case 5: // window background
        return QPalette::Base;
    case 7: // menu text
    case 8: // window text
        return QPalette::Text;
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 15: // button face
        return QPalette::Window;
    case 16:
        return QPalette::Dark;
    case 18:
        return QPalette::ButtonText;
    case 20:
        return QPalette::Light;
    case 21:
        return QPalette::Shadow;
    case 23:
        return QPalette::ToolTipText;
    case 24:
        return QPalette::ToolTipBase;
    default:
        return std::nullopt;
    }
}

QColor systemColor(toolkit::Color color) {
    const unsigned index = color & 0xFFu;
    if (const auto role = paletteRole(index); role && qApp != nullptr) {
        return QApplication::palette().color(QPalette::Active, *role);
    }
    if (index < kClassic.size()) {
        return QColor(kClassic[index]);
    }
    return QColor(Qt::black);
}

} // namespace

QColor toQColor(toolkit::Color color) {
    if (toolkit::isSystemColor(color)) {
        return systemColor(color);
    }
    return QColor(toolkit::redOf(color), toolkit::greenOf(color), toolkit::blueOf(color));
}

unsigned int toArgb(toolkit::Color color) {
    return toQColor(color).rgb() | 0xFF000000u;
}

} // namespace zentrova::qt
