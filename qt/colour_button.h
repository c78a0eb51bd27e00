#pragma once
// A command button. In the graphical style it is a flat face in its own colour with
// a raised edge (sunken while pressed); otherwise the desktop style's button. Either
// way its caption is centred and broken into lines where the box is narrow, as
// " Single  Plot  " in a small square button needs.

#include <QColor>
#include <QPushButton>
#include <optional>

namespace zentrova::qt {

class ColourButton : public QPushButton {
public:
    using QPushButton::QPushButton;

    // The face colour of the graphical style; none for the standard style.
    void setFace(std::optional<QColor> face);
    void setTextColour(QColor colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintButton();
    void paintGraphicalFace(QPainter& p) const;

    std::optional<QColor> face_;
    QColor text_ = Qt::black;
};

} // namespace zentrova::qt
