#include "qt/model_buttons.h"

namespace zentrova::qt {

void ModelCheckBox::nextCheckState() {}

void ModelRadioButton::nextCheckState() {}

} // namespace zentrova::qt
