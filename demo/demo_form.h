#pragma once
// The demonstration window ZentrovaDemo: four navy plot boxes with yellow side panels,
// the rate slider with its "Slowest" and "Fastest" labels, the Magnify box, Exit and
// Start, the caution labels and the step timer.

#include <memory>

#include "toolkit/form.h"

namespace zentrova::demo {

inline constexpr const char* kDemoCaption = "Tolvar Zentrova Analyser Demo";
// The window's stated size, taken as its client area: the bottom row of labels ends at
// y = 6735, which a frame and title inside 6795 twips would cut off.
inline constexpr int kDemoClientWidth = 9255;
inline constexpr int kDemoClientHeight = 6795;

inline constexpr const char* kLabel4Caption = "Interim Combined     and      \"Sorted\"  Results ";

std::unique_ptr<toolkit::Form> buildDemoForm();

} // namespace zentrova::demo
