#pragma once
// The ten frequency-scale captions under the main window's analysis plot: the numbers
// Text1(0..4) and the tick marks Text2(0..4), one pair per rate.

#include "state/context.h"

namespace zentrova::state {

// Hides all ten captions, then shows the pair k (none when k is outside 0..4).
void showScalePair(Context& c, int k);

} // namespace zentrova::state
