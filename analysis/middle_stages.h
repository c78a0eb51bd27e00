#pragma once
// The stages between the first pass and the last, W groups at a time, on a complex
// transform of a.n points. Two stages share one pass where they can, so that each
// value is loaded and stored half as often.

#include "analysis/butterfly.h"
#include "analysis/engine_arrays.h"
#include "analysis/lanes.h"

namespace zentrova::analysis {

// The factors as the middle stages read them: entry k is the factor of the k-th
// pair of the stage whose pairs are half the transform apart (for the engine's
// M-point transform, CosTable(2k) and SinTable(2k)); a stage with pairs h apart
// takes every (M / 2h)-th entry.
struct MiddleFactors {
    const double* cos;
    const double* sin;

    // Entries first, first + step, ...
    template <int W> [[gnu::always_inline]] Vec<W> cosines(int first, int step) const {
        return gather<W>(cos, first, step);
    }
    template <int W> [[gnu::always_inline]] Vec<W> sines(int first, int step) const {
        return gather<W>(sin, first, step);
    }
};

// One stage with at least W groups, W groups at a time through every block.
template <int W>
[[gnu::always_inline]] inline void oneStage(EngineArrays a, const MiddleFactors& f, int halfSpan,
                                            int twiddleStep) {
    const int stride = 2 * halfSpan;
    for (int g = 0; g < halfSpan; g += W) {
        const Vec<W> c = f.cosines<W>(g * twiddleStep, twiddleStep);
        const Vec<W> s = f.sines<W>(g * twiddleStep, twiddleStep);
        for (int i = g; i < a.n; i += stride) {
            const int j = i + halfSpan;
            Vec<W> ar = load<W>(a.re + i), ai = load<W>(a.im + i);
            Vec<W> br = load<W>(a.re + j), bi = load<W>(a.im + j);
            butterfly<W>(ar, ai, br, bi, c, s);
            store<W>(a.re + i, ar);
            store<W>(a.im + i, ai);
            store<W>(a.re + j, br);
            store<W>(a.im + j, bi);
        }
    }
}

// A stage with halfSpan H (at least 2W groups) and the next one, in one pass: the
// four positions p, p + H/2, p + H, p + 3H/2 of a block meet only each other in
// these two stages.
template <int W>
[[gnu::always_inline]] inline void twoStages(EngineArrays a, const MiddleFactors& f, int halfSpan,
                                             int twiddleStep) {
    const int half = halfSpan / 2;
    const int stride = 2 * halfSpan;
    for (int g = 0; g < half; g += W) {
        const Vec<W> c0 = f.cosines<W>(g * twiddleStep, twiddleStep);
        const Vec<W> s0 = f.sines<W>(g * twiddleStep, twiddleStep);
        const Vec<W> c1 = f.cosines<W>((g + half) * twiddleStep, twiddleStep);
        const Vec<W> s1 = f.sines<W>((g + half) * twiddleStep, twiddleStep);
        const Vec<W> c2 = f.cosines<W>(2 * g * twiddleStep, 2 * twiddleStep);
        const Vec<W> s2 = f.sines<W>(2 * g * twiddleStep, 2 * twiddleStep);
        for (int p = g; p < a.n; p += stride) {
            double* re = a.re + p;
            double* im = a.im + p;
            Vec<W> r0 = load<W>(re), r1 = load<W>(re + half);
            Vec<W> r2 = load<W>(re + halfSpan), r3 = load<W>(re + halfSpan + half);
            Vec<W> i0 = load<W>(im), i1 = load<W>(im + half);
            Vec<W> i2 = load<W>(im + halfSpan), i3 = load<W>(im + halfSpan + half);
            butterfly<W>(r0, i0, r2, i2, c0, s0);
            butterfly<W>(r1, i1, r3, i3, c1, s1);
            butterfly<W>(r0, i0, r1, i1, c2, s2);
            butterfly<W>(r2, i2, r3, i3, c2, s2);
            store<W>(re, r0);
            store<W>(re + half, r1);
            store<W>(re + halfSpan, r2);
            store<W>(re + halfSpan + half, r3);
            store<W>(im, i0);
            store<W>(im + half, i1);
            store<W>(im + halfSpan, i2);
            store<W>(im + halfSpan + half, i3);
        }
    }
}

// A stage with halfSpan H (at least 4W groups) and the two after it, in one pass:
// the eight positions p + t H/4, t = 0..7, of a block meet only each other in these
// three stages. Only for eight lanes, whose 32 registers hold the eight positions
// and most of their factors.
template <int W>
[[gnu::always_inline]] inline void threeStages(EngineArrays a, const MiddleFactors& f, int halfSpan,
                                               int twiddleStep) {
    const int d = halfSpan / 4;
    const int stride = 2 * halfSpan;
    for (int g = 0; g < d; g += W) {
        // Factors of pairs t, t + 4 (t < 4), then t, t + 2 (t % 2), then t, t + 1.
        Vec<W> c[7], s[7];
#pragma GCC unroll 16
        for (int t = 0; t < 4; ++t) {
            c[t] = f.cosines<W>((g + t * d) * twiddleStep, twiddleStep);
            s[t] = f.sines<W>((g + t * d) * twiddleStep, twiddleStep);
        }
#pragma GCC unroll 16
        for (int t = 0; t < 2; ++t) {
            c[4 + t] = f.cosines<W>((g + t * d) * 2 * twiddleStep, 2 * twiddleStep);
            s[4 + t] = f.sines<W>((g + t * d) * 2 * twiddleStep, 2 * twiddleStep);
        }
        c[6] = f.cosines<W>(g * 4 * twiddleStep, 4 * twiddleStep);
        s[6] = f.sines<W>(g * 4 * twiddleStep, 4 * twiddleStep);
        for (int p = g; p < a.n; p += stride) {
            Vec<W> r[8], i[8];
#pragma GCC unroll 16
            for (int t = 0; t < 8; ++t) {
                r[t] = load<W>(a.re + p + t * d);
                i[t] = load<W>(a.im + p + t * d);
            }
#pragma GCC unroll 16
            for (int t = 0; t < 4; ++t) {
                butterfly<W>(r[t], i[t], r[t + 4], i[t + 4], c[t], s[t]);
            }
#pragma GCC unroll 16
            for (int t : {0, 1, 4, 5}) {
                butterfly<W>(r[t], i[t], r[t + 2], i[t + 2], c[4 + t % 2], s[4 + t % 2]);
            }
#pragma GCC unroll 16
            for (int t = 0; t < 8; t += 2) {
                butterfly<W>(r[t], i[t], r[t + 1], i[t + 1], c[6], s[6]);
            }
#pragma GCC unroll 16
            for (int t = 0; t < 8; ++t) {
                store<W>(a.re + p + t * d, r[t]);
                store<W>(a.im + p + t * d, i[t]);
            }
        }
    }
}

// The stages from the one with halfSpan `firstHalfSpan` (a.n/8 after a first pass
// of two stages, a.n/16 after one of three) down to the one with `lastHalfSpan` (W
// before a last pass that takes the stages with pairs less than W apart): eight
// lanes three at a time where all three fit, otherwise two at a time where both
// stages have at least four groups. Eight lanes give way to four where the groups
// run out.
template <int W>
[[gnu::always_inline]] inline void middleStages(EngineArrays a, const MiddleFactors& f,
                                                int firstHalfSpan, int lastHalfSpan) {
    constexpr int Narrow = W < 4 ? W : 4;
    int halfSpan = firstHalfSpan;
    int twiddleStep = a.n / (2 * firstHalfSpan);
    while (halfSpan >= lastHalfSpan) {
        if (W == 8 && halfSpan >= 4 * lastHalfSpan && halfSpan / 4 >= W) {
            threeStages<W>(a, f, halfSpan, twiddleStep);
            halfSpan /= 8;
            twiddleStep *= 8;
        } else if (halfSpan >= 2 * lastHalfSpan) {
            if (halfSpan >= 2 * W) {
                twoStages<W>(a, f, halfSpan, twiddleStep);
            } else {
                twoStages<Narrow>(a, f, halfSpan, twiddleStep);
            }
            halfSpan /= 4;
            twiddleStep *= 4;
        } else {
            if (halfSpan >= W) {
                oneStage<W>(a, f, halfSpan, twiddleStep);
            } else {
                oneStage<Narrow>(a, f, halfSpan, twiddleStep);
            }
            halfSpan /= 2;
            twiddleStep *= 2;
        }
    }
}

} // namespace zentrova::analysis
