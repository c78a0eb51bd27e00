#pragma once
// A check box and an option button whose checked state only the model sets. Qt's own
// toggling on a click is switched off: the click reaches the model, whose handler
// decides the value (it may untick the box again), and the view then shows it.

#include <QCheckBox>
#include <QRadioButton>

namespace zentrova::qt {

template <class Button> class ModelSetButton : public Button {
public:
    using Button::Button;

protected:
    void nextCheckState() override {}
};

using ModelCheckBox = ModelSetButton<QCheckBox>;
using ModelRadioButton = ModelSetButton<QRadioButton>;

} // namespace zentrova::qt
