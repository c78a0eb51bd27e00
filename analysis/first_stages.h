#pragma once
// The window and the first two stages of the transform in one pass, W positions of
// each quarter of the batch at a time. Every element sees the same operations in
// the same order as in the one-at-a-time steps.

#include "analysis/butterfly.h"
#include "analysis/engine_arrays.h"
#include "analysis/lanes.h"

namespace zentrova::analysis {

// Re(p + 1) after the window.
template <int W> [[gnu::always_inline]] inline Vec<W> windowed(const EngineArrays& a, int p) {
    // x * 0.5 is x / 2 exactly.
    return (splat<W>(1.0) - load<W>(a.cosTable + 1 + p)) * loadSamples<W>(a.samples + p) *
           splat<W>(0.5);
}

// Step 1 and the first two stages. Im is +0 after the window; the pair operation
// on those zeros is written out in full and left to the compiler, which drops only
// what stays exact (+0 - +0 and +0 + +0), so signs of zero results are kept.
template <int W> [[gnu::always_inline]] inline void windowAndFirstStages(EngineArrays a) {
    const int quarter = a.n / 4;
    for (int g = 0; g < quarter; g += W) {
        Vec<W> r0 = windowed<W>(a, g);
        Vec<W> r1 = windowed<W>(a, g + quarter);
        Vec<W> r2 = windowed<W>(a, g + 2 * quarter);
        Vec<W> r3 = windowed<W>(a, g + 3 * quarter);
        Vec<W> i0 = splat<W>(0.0), i1 = splat<W>(0.0), i2 = splat<W>(0.0), i3 = splat<W>(0.0);
        butterfly<W>(r0, i0, r2, i2, load<W>(a.cosTable + g), load<W>(a.sinTable + g));
        butterfly<W>(r1, i1, r3, i3, load<W>(a.cosTable + g + quarter),
                     load<W>(a.sinTable + g + quarter));
        const Vec<W> c = gatherEven<W>(a.cosTable, 2 * g);
        const Vec<W> s = gatherEven<W>(a.sinTable, 2 * g);
        butterfly<W>(r0, i0, r1, i1, c, s);
        butterfly<W>(r2, i2, r3, i3, c, s);
        store<W>(a.re + g, r0);
        store<W>(a.re + g + quarter, r1);
        store<W>(a.re + g + 2 * quarter, r2);
        store<W>(a.re + g + 3 * quarter, r3);
        store<W>(a.im + g, i0);
        store<W>(a.im + g + quarter, i1);
        store<W>(a.im + g + 2 * quarter, i2);
        store<W>(a.im + g + 3 * quarter, i3);
    }
}

} // namespace zentrova::analysis
