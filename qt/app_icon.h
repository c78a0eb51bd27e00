#pragma once
// The program's icon: a navy plot panel with a yellow waveform over white spectrum
// bars, drawn at the usual sizes.

#include <QIcon>

namespace zentrova::qt {

QIcon analyserIcon();

} // namespace zentrova::qt
