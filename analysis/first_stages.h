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

// The pair operation on two elements whose imaginary parts are both +0, as the
// window leaves them: yt and the new ai are +0 + +0 = +0 exactly, and the zero times
// a factor is an exact zero, added to the rounded product by one fused operation.
// The same bits as butterfly with fewer sums, which are the scarcer units.
template <int W>
[[gnu::always_inline]] inline void butterflyOfReals(Vec<W>& ar, Vec<W>& ai, Vec<W>& br, Vec<W>& bi,
                                                    Vec<W> c, Vec<W> s) {
    const Vec<W> zero = splat<W>(0.0);
    const Vec<W> xt = ar - br;
    ar = ar + br;
    ai = zero;
    br = exactProductPlus<W>(zero, s, xt * c);  // xt * c + yt * s
    bi = exactProductPlus<W>(zero, c, xt * -s); // yt * c - xt * s
}

// Step 1 and the first three stages, W positions of each eighth of the batch at a
// time. The pairs whose elements both still have Im = +0 take butterflyOfReals.
// Expects N/8 >= W.
template <int W> [[gnu::always_inline]] inline void windowAndFirstThreeStages(EngineArrays a) {
    const int eighth = a.n / 8;
    for (int g = 0; g < eighth; g += W) {
        Vec<W> r[8], i[8];
        for (int k = 0; k < 8; ++k) {
            r[k] = windowed<W>(a, g + k * eighth);
        }
        // Pairs N/2 apart, table entry g + k N/8.
        for (int k = 0; k < 4; ++k) {
            butterflyOfReals<W>(r[k], i[k], r[k + 4], i[k + 4],
                                load<W>(a.cosTable + g + k * eighth),
                                load<W>(a.sinTable + g + k * eighth));
        }
        // Pairs N/4 apart, entry 2 (g + k N/8) for k = 0, 1.
        for (int k = 0; k < 2; ++k) {
            const Vec<W> c = gatherEven<W>(a.cosTable, 2 * (g + k * eighth));
            const Vec<W> s = gatherEven<W>(a.sinTable, 2 * (g + k * eighth));
            butterflyOfReals<W>(r[k], i[k], r[k + 2], i[k + 2], c, s);
            butterfly<W>(r[k + 4], i[k + 4], r[k + 6], i[k + 6], c, s);
        }
        // Pairs N/8 apart, entry 4g; kept for the stages after this pass.
        const Vec<W> c = gather<W>(a.cosTable, 4 * g, 4);
        const Vec<W> s = gather<W>(a.sinTable, 4 * g, 4);
        store<W>(a.cosEveryFourth + g, c);
        store<W>(a.sinEveryFourth + g, s);
        for (int l = 0; l < W; ++l) {
            if ((g + l) % 8 == 0) {
                a.cosEveryThirtySecond[(g + l) / 8] = c[l];
                a.sinEveryThirtySecond[(g + l) / 8] = s[l];
            }
        }
        butterflyOfReals<W>(r[0], i[0], r[1], i[1], c, s);
        for (int k = 2; k < 8; k += 2) {
            butterfly<W>(r[k], i[k], r[k + 1], i[k + 1], c, s);
        }
        for (int k = 0; k < 8; ++k) {
            store<W>(a.re + g + k * eighth, r[k]);
            store<W>(a.im + g + k * eighth, i[k]);
        }
    }
}

} // namespace zentrova::analysis
