#pragma once
// A check box and an option button whose checked state only the model sets. Qt's own
// toggling on a click is switched off: the click reaches the model, whose handler
// decides the value (it may untick the box again), and the view then shows it.

#include <QCheckBox>
#include <QRadioButton>

namespace zentrova::qt {

class ModelCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override;
};

class ModelRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override;
};

} // namespace zentrova::qt
