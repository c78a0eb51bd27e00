#pragma once
// A line's level against the fundamental as a figure: a reading when the line stands
// clear of the noise (its amplitude's noise taken off), else the bound below which it
// lies. With the decibels every figure of a batch is given in.
//
// Example:
//     h.dbc = levelAgainst(a, uq, a1, u1); // dB against the fundamental

#include <cmath>
#include <numbers>

#include "measure/measurement.h"

namespace zentrova::measure {

inline constexpr double kDbPerNeper = 20.0 / std::numbers::ln10; // dB of a small amplitude ratio
// A line reads as a level when it stands this many standard uncertainties clear of the
// noise; below, the batch gives only a bound.
inline constexpr double kReadable = 3.0;

// An amplitude ratio in dB.
inline double decibels(double ratio) {
    return 20.0 * std::log10(ratio);
}

// `a` a line's fitted amplitude and `uq` the standard uncertainty of one of its
// quadratures; `a1` and `u1` the fundamental's amplitude and uncertainty.
Figure levelAgainst(double a, double uq, double a1, double u1);

} // namespace zentrova::measure
