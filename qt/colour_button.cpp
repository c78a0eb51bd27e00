#include "qt/colour_button.h"

#include "qt/entry_guard.h"
#include <QPainter>
#include <QStyleOptionButton>

namespace zentrova::qt {

void ColourButton::setFace(std::optional<QColor> face) {
    face_ = face;
    update();
}

void ColourButton::setTextColour(QColor colour) {
    text_ = colour;
    update();
}

void ColourButton::paintGraphicalFace(QPainter& p) const {
    const QRect r = rect();
    p.fillRect(r, *face_);
    const bool down = isDown() || isChecked();
    // Two-pixel edge: light above and left, dark below and right; reversed when down.
    const QColor outerLight = down ? QColor(Qt::black) : QColor(Qt::white);
    const QColor outerDark = down ? QColor(Qt::white) : QColor(Qt::black);
    const QColor innerLight = down ? QColor(Qt::darkGray) : face_->lighter(130);
    const QColor innerDark = down ? face_->lighter(130) : QColor(Qt::darkGray);
    auto edge = [&p](const QRect& b, const QColor& light, const QColor& dark) {
        p.setPen(light);
        p.drawLine(b.topLeft(), b.topRight());
        p.drawLine(b.topLeft(), b.bottomLeft());
        p.setPen(dark);
        p.drawLine(b.bottomLeft(), b.bottomRight());
        p.drawLine(b.topRight(), b.bottomRight());
    };
    edge(r, outerLight, outerDark);
    edge(r.adjusted(1, 1, -1, -1), innerLight, innerDark);
    if (hasFocus()) {
        QPen dotted(Qt::black, 1, Qt::DotLine);
        p.setPen(dotted);
        p.drawRect(r.adjusted(3, 3, -4, -4));
    }
}

void ColourButton::paintEvent(QPaintEvent*) {
    guarded([this] { paintButton(); });
}

void ColourButton::paintButton() {
    QPainter p(this);
    QColor text = text_;
    if (face_) {
        paintGraphicalFace(p);
    } else {
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        option.icon = QIcon();
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &p, this);
    }
    if (!isEnabled()) {
        text = palette().color(QPalette::Disabled, QPalette::ButtonText);
    }
    QRect area = rect().adjusted(2, 1, -2, -1);
    if (isDown()) {
        area.translate(1, 1);
    }
    p.setPen(text);
    p.setFont(font());
    p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, this->text());
}

} // namespace zentrova::qt
