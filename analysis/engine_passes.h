#pragma once
// The passes of the fast engine over the shared arrays, W pairs at a time. Every
// element sees the same operations in the same order as in the one-at-a-time steps;
// only the order in which independent pairs are taken differs.

#include <cstdint>

#include "analysis/bit_reversal.h"
#include "analysis/butterfly.h"
#include "analysis/lanes.h"

namespace zentrova::analysis {

// The shared arrays seen from position 0: re[p] is Re(p + 1) and so on.
struct EngineArrays {
    const std::int16_t* samples;
    const double* cosTable; // CosTable(0..N)
    const double* sinTable;
    double* re;
    double* im;
    double* magnitude;
    int n;
};

// Step 1 and the first stage. Im is 0 after the window, so the differences of the
// imaginary parts are +0 and their sums +0; the products with them are kept, so
// that the signs of zero results come out as in the full pair operation.
template <int W> [[gnu::always_inline]] inline void windowAndFirstStage(EngineArrays a) {
    const int half = a.n / 2;
    const Vec<W> one = splat<W>(1.0);
    const Vec<W> halve = splat<W>(0.5); // x * 0.5 is x / 2 exactly
    const Vec<W> zero = splat<W>(0.0);
    for (int g = 0; g < half; g += W) {
        const Vec<W> x =
            (one - load<W>(a.cosTable + 1 + g)) * loadSamples<W>(a.samples + g) * halve;
        const Vec<W> y = (one - load<W>(a.cosTable + 1 + g + half)) *
                         loadSamples<W>(a.samples + g + half) * halve;
        const Vec<W> c = load<W>(a.cosTable + g);
        const Vec<W> s = load<W>(a.sinTable + g);
        const Vec<W> xt = x - y;
        store<W>(a.re + g, x + y);
        store<W>(a.im + g, zero + zero);
        store<W>(a.re + g + half, xt * c + zero * s);
        store<W>(a.im + g + half, zero * c - xt * s);
    }
}

// One stage with at least four groups, W groups at a time through every block.
template <int W>
[[gnu::always_inline]] inline void middleStage(EngineArrays a, int halfSpan, int twiddleStep) {
    const int stride = 2 * halfSpan;
    for (int g = 0; g < halfSpan; g += W) {
        const Vec<W> c = gather<W>(a.cosTable, g * twiddleStep, twiddleStep);
        const Vec<W> s = gather<W>(a.sinTable, g * twiddleStep, twiddleStep);
        for (int i = g; i < a.n; i += stride) {
            const int j = i + halfSpan;
            Vec<W> ar = load<W>(a.re + i);
            Vec<W> ai = load<W>(a.im + i);
            Vec<W> br = load<W>(a.re + j);
            Vec<W> bi = load<W>(a.im + j);
            butterfly<W>(ar, ai, br, bi, c, s);
            store<W>(a.re + i, ar);
            store<W>(a.im + i, ai);
            store<W>(a.re + j, br);
            store<W>(a.im + j, bi);
        }
    }
}

// Magnitudes of one lane set, written where the reorder puts them. Position N - 1
// (Magnitude(N)) is left alone.
template <int W>
[[gnu::always_inline]] inline void storeMagnitudes(EngineArrays a, int at, Vec<W> re, Vec<W> im) {
    const Vec<W> mag = abs<W>(im) + abs<W>(re);
    if (at + W < a.n) {
        store<W>(a.magnitude + at, mag);
        return;
    }
    for (int lane = 0; lane < W - 1; ++lane) {
        a.magnitude[at + lane] = mag[lane];
    }
}

// The last two stages (two groups, then one), the magnitudes and the reorder, for W
// blocks of four positions at a time. The blocks are taken in bit-reversed order, so
// that the reordered magnitudes of each position within the blocks land side by
// side: position 4b + k moves to rev2(k) * N/4 + rev(b).
template <int W> [[gnu::always_inline]] inline void lastStages(EngineArrays a) {
    const int quarter = a.n / 4;
    int bits = 0;
    while ((1 << bits) < quarter) {
        ++bits;
    }
    const Vec<W> c0 = splat<W>(a.cosTable[0]);
    const Vec<W> s0 = splat<W>(a.sinTable[0]);
    const Vec<W> c1 = splat<W>(a.cosTable[quarter]);
    const Vec<W> s1 = splat<W>(a.sinTable[quarter]);
    for (int t = 0; t < quarter; t += W) {
        int at[W];
        for (int l = 0; l < W; ++l) {
            at[l] = 4 * reverseBits(t + l, bits);
        }
        Quad<W> re = loadBlocks<W>(a.re, at);
        Quad<W> im = loadBlocks<W>(a.im, at);
        butterfly<W>(re.e[0], im.e[0], re.e[2], im.e[2], c0, s0);
        butterfly<W>(re.e[1], im.e[1], re.e[3], im.e[3], c1, s1);
        butterfly<W>(re.e[0], im.e[0], re.e[1], im.e[1], c0, s0);
        butterfly<W>(re.e[2], im.e[2], re.e[3], im.e[3], c0, s0);
        storeMagnitudes<W>(a, t, re.e[0], im.e[0]);
        storeMagnitudes<W>(a, 2 * quarter + t, re.e[1], im.e[1]);
        storeMagnitudes<W>(a, quarter + t, re.e[2], im.e[2]);
        storeMagnitudes<W>(a, 3 * quarter + t, re.e[3], im.e[3]);
        storeBlocks<W>(a.re, at, re);
        storeBlocks<W>(a.im, at, im);
    }
}

// Steps 1 to 4.
template <int W> [[gnu::always_inline]] inline void transformPasses(EngineArrays a) {
    windowAndFirstStage<W>(a);
    int twiddleStep = 2;
    for (int halfSpan = a.n / 4; halfSpan >= 4; halfSpan /= 2) {
        middleStage<W>(a, halfSpan, twiddleStep);
        twiddleStep *= 2;
    }
    lastStages<W>(a);
}

// Smallest and largest of count values (a multiple of W), starting from lo and hi.
// The values are never NaN, so the order of the comparisons does not change the
// result.
template <int W>
[[gnu::always_inline]] inline void rangePass(const double* values, int count, double& lo,
                                             double& hi) {
    Vec<W> vlo = splat<W>(lo);
    Vec<W> vhi = splat<W>(hi);
    for (int m = 0; m < count; m += W) {
        const Vec<W> v = load<W>(values + m);
        vlo = min<W>(v, vlo);
        vhi = max<W>(v, vhi);
    }
    for (int lane = 0; lane < W; ++lane) {
        if (vlo[lane] < lo) {
            lo = vlo[lane];
        }
        if (vhi[lane] > hi) {
            hi = vhi[lane];
        }
    }
}

} // namespace zentrova::analysis
