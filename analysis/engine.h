#pragma once
// The analysis engine: the first half of the main window's Analysis procedure.
// It windows the batch in Samples(1..N), transforms it in place in Re and Im,
// forms the magnitudes, brings them into frequency order and prepares the scaling
// that the analysis plot uses.
//
// N is SampleCount. The engine works with the constants the start-up sets
// (SampleCount 1024, LastIndex 1023, Rounds 10); it accepts any SampleCount that is
// a power of two from 16 to the arrays' room (2048) with LastIndex = N - 1 and
// Rounds = log2 N, and refuses any other set with std::invalid_argument rather than
// reading or writing outside the arrays.
//
// The steps are also offered one by one for the demonstration, which replays them
// pair by pair on the same arrays. runEngine takes a shorter road to the same
// results: the real batch goes through one complex transform of half its length.
// It rounds differently, so its Re, Im and Magnitude values agree with these steps
// run in order within a millionth of the largest magnitude, well inside what the
// circle constant 6.283185 already moves every value from the exact transform.
//
// Example:
//     buildFactorTables(m);          // once, after the constants are set
//     m.Samples = ...;               // entries 1..N hold the batch
//     Scaling s = runEngine(m);      // Magnitude(1..N/2) is ready to plot
//     double f = bandFraction(m.Magnitude[51], s);

#include "state/zentrova_module1.h"

namespace zentrova::analysis {

// Working values handed from the scaling step to the plot.
//
// ScaleRange may be 0: when every bin 1..N/2 holds one and the same value in normal
// mode. Use bandFraction rather than dividing by it.
struct Scaling {
    double ScaleMin = 0.0;
    double ScaleMax = 0.0;
    double ScaleRange = 0.0;
    double ScaleBase = 0.0;
};

// Starting values of the scan over bins 1..N/2 in normal mode.
inline constexpr double kScaleMaxStart = 9.999999e-39;
inline constexpr double kScaleMinStart = 1e38;

// Whether SampleCount, LastIndex and Rounds form a set the engine works with.
bool engineConstantsValid(const state::ZentrovaModule1& m);

// Fills CosTable and SinTable for k = 0..SampleCount from TwoPi:
// cos(k * TwoPi / N) and sin(k * TwoPi / N). Throws std::invalid_argument unless
// SampleCount lies in 1..2048.
void buildFactorTables(state::ZentrovaModule1& m);

// Steps 1 to 5 on the shared arrays: window, transform, magnitude, reorder, scaling.
// Re and Im are left in transform order; Magnitude(N) is neither written nor read.
// Throws std::invalid_argument when the constants are not a valid set.
Scaling runEngine(state::ZentrovaModule1& m);

// Step 1, window: Re(k) = (1 - CosTable(k)) * Samples(k) / 2 and Im(k) = 0, k = 1..N.
void applyWindow(state::ZentrovaModule1& m);

// One pair operation of step 2 on positions i and j with factors c = CosTable(t)
// and s = SinTable(t): the sums go to element i, the difference turned by
// e^(-i * t * TwoPi / N) to element j.
void combinePair(state::ZentrovaModule1& m, int i, int j, double c, double s);

// Step 3, magnitude: Magnitude(p) = |Im(p)| + |Re(p)| for p = 1..N - 1.
void formMagnitudes(state::ZentrovaModule1& m);

// Step 4, reorder: the bit-reversal permutation of Magnitude(1..N - 1), in place.
void reorderMagnitudes(state::ZentrovaModule1& m);

// Step 5, scaling over bins 1..N/2. Normal mode (NormalScaling 1): the smallest and
// largest value set ScaleBase and ScaleRange. Amplified mode: the bins are clipped to
// ClipLevel in place, ScaleRange = ClipLevel and ScaleBase = 0.
Scaling scaleMagnitudes(state::ZentrovaModule1& m);
// The same for values indexed by bin as Magnitude is (an average drawn in the batch's
// place), which are clipped in their own room, Magnitude left as it is.
Scaling scaleValues(const state::ZentrovaModule1& m, double* values);

// Where a bin value lies in the plot band: (v - ScaleBase) / ScaleRange, 0 at the
// bottom and 1 at the top. A zero range, or any result that is not a finite number,
// gives 0 (the bottom of the band), so a flat spectrum is drawn as a line there.
double bandFraction(double v, const Scaling& scaling);

} // namespace zentrova::analysis
