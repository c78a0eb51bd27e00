#pragma once
// The program's icon: a navy plot panel with a yellow waveform over white spectrum
// bars, drawn at whatever size is asked for, when it is asked for.

#include <QIcon>

namespace zentrova::qt {

QIcon analyserIcon();

} // namespace zentrova::qt
