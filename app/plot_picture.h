#pragma once
// Both plots of a batch drawn as the main window draws them, into a picture, without a
// window: the navy input and analysis panels on the window's grey, the yellow waveform
// and the white spectrum, at the window's geometry (15 twips to a pixel).

#include <QImage>

#include "state/zentrova_module1.h"

namespace zentrova::app {

// `m` holds the batch in Samples and has been prepared for analysis; the plots'
// geometry is set as the window's start sets it.
QImage plotPicture(state::ZentrovaModule1& m, bool sync);

} // namespace zentrova::app
