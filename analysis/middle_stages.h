#pragma once
// The stages between the first two and the last two, W groups at a time. Two stages
// share one pass where they can, so that each value is loaded and stored half as
// often. Every element sees the same operations in the same order as in the
// one-at-a-time steps; only the order in which independent pairs are taken differs.

#include "analysis/butterfly.h"
#include "analysis/engine_arrays.h"
#include "analysis/lanes.h"

namespace zentrova::analysis {

// The tables as the middle stages read them: entry k of CosTable is entry k / every
// of cos, and where k is a multiple of coarseEvery, entry k / coarseEvery of
// coarseCos (and the same for the sines). For the record's tables both are 1. A
// first pass of three stages leaves copies of every fourth and every 32nd entry
// (its later stages take only multiples of 4), where the factors of neighbouring
// groups lie closer together and come from whole loads.
struct MiddleFactors {
    const double* cos;
    const double* sin;
    int every;
    const double* coarseCos;
    const double* coarseSin;
    int coarseEvery;

    // Table entries first, first + step, ...
    template <int W> [[gnu::always_inline]] Vec<W> cosines(int first, int step) const {
        return pick<W>(cos, coarseCos, first, step);
    }
    template <int W> [[gnu::always_inline]] Vec<W> sines(int first, int step) const {
        return pick<W>(sin, coarseSin, first, step);
    }

    template <int W>
    [[gnu::always_inline]] Vec<W> pick(const double* table, const double* coarse, int first,
                                       int step) const {
        if (step % coarseEvery == 0) {
            return gather<W>(coarse, first / coarseEvery, step / coarseEvery);
        }
        return gather<W>(table, first / every, step / every);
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

// The stages from the one with halfSpan `firstHalfSpan` (N/8 after a first pass of
// two stages, N/16 after one of three) down to the one with `lastHalfSpan` (4 before
// a last pass of two stages, 8 before one of three), two at a time where both
// stages have at least four groups. Eight lanes give way to four where the groups
// run out.
template <int W>
[[gnu::always_inline]] inline void middleStages(EngineArrays a, const MiddleFactors& f,
                                                int firstHalfSpan, int lastHalfSpan) {
    constexpr int Narrow = W < 4 ? W : 4;
    int halfSpan = firstHalfSpan;
    int twiddleStep = a.n / (2 * firstHalfSpan);
    while (halfSpan >= 2 * lastHalfSpan) {
        if (halfSpan >= 2 * W) {
            twoStages<W>(a, f, halfSpan, twiddleStep);
        } else {
            twoStages<Narrow>(a, f, halfSpan, twiddleStep);
        }
        halfSpan /= 4;
        twiddleStep *= 4;
    }
    if (halfSpan == lastHalfSpan) {
        if (halfSpan >= W) {
            oneStage<W>(a, f, halfSpan, twiddleStep);
        } else {
            oneStage<Narrow>(a, f, halfSpan, twiddleStep);
        }
    }
}

} // namespace zentrova::analysis
