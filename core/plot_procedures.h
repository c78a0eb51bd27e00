#pragma once
// The main window's two plots as procedures of the window (showinput, Analysis), their
// panels, and the display boxes that change how they are drawn.

#include <string>

#include "measure/spectrum_extras.h"
#include "state/context.h"
#include "toolkit/twips.h"

namespace zentrova::core {

// The plots' panels of the main window, in twips.
toolkit::Rect inputPanel(const state::ZentrovaModule1& m);
toolkit::Rect analysisPanel(const state::ZentrovaModule1& m);

// Sets the date and time labels and draws the input plot.
void showinput(state::Context& c);
// Runs the analysis engine on the batch and draws its result.
void Analysis(state::Context& c);
// The same, handing a new batch's values to the spectrum's extras and drawing what
// they add: the average in place of the batch, peak hold beneath it, the markers.
// With none of them on, the spectrum is drawn exactly as Analysis(c) draws it.
void Analysis(state::Context& c, measure::SpectrumExtras& extras);

// Where the batch shown came from, at which rate, from which slot and channel: a change
// starts the averages, peak hold and the measurements' average again.
std::string batchSourceKey(const state::Context& c);

// The marker colours and how far a marker looks for the strongest bin (pixel columns).
inline constexpr toolkit::Color kMarkerAColor = toolkit::colors::Yellow;
inline constexpr toolkit::Color kMarkerBColor = toolkit::colors::Green;
inline constexpr toolkit::Color kPeakHoldColor = toolkit::colors::Orange;
inline constexpr int kMarkerReachColumns = 4;

void wireDisplayOptions(state::Context& c);

} // namespace zentrova::core
