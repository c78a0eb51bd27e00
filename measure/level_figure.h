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
// A line reads as a level when its fitted amplitude stands this many standard
// uncertainties (of one quadrature) clear of the noise. Noise alone would pass it with
// chance e^(-k^2/2) were the noise known; read from the bins around the line it passes a
// little more often: a tone in white noise shows one of its eight harmonics where there
// is none in about one batch in 3000 (6 of 20000 measured). Below, the batch gives only a
// bound, kBoundSigmas uncertainties above what it fitted, which a line's true level
// exceeds about once in a thousand.
inline constexpr double kReadable = 4.8;
inline constexpr double kBoundSigmas = 3.0;

// An amplitude ratio in dB.
inline double decibels(double ratio) {
    return 20.0 * std::log10(ratio);
}

// `a` a line's fitted amplitude and `uq` the standard uncertainty of one of its
// quadratures; `a1` and `u1` the fundamental's amplitude and uncertainty.
Figure levelAgainst(double a, double uq, double a1, double u1);

} // namespace zentrova::measure
