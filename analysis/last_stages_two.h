#pragma once
// The last two stages of the transform, the magnitudes, the reorder and the scaling
// in one pass, two lanes wide: two blocks of four positions at a time, taken in
// bit-reversed order so that the reordered magnitudes of each position within the
// blocks land side by side: position 4b + k moves to rev2(k) * N/4 + rev(b). Bins
// 1..N/2 are those of positions k = 0 and k = 2.

#include <bit>
#include <cstdint>

#include "analysis/bin_scan.h"
#include "analysis/bit_reversal.h"
#include "analysis/butterfly.h"
#include "analysis/engine_arrays.h"
#include "analysis/lanes.h"

namespace zentrova::analysis {

// Four positions of two blocks, position k of block l in lane l of e[k].
struct Quad {
    Vec<2> e[4];
};

typedef std::int64_t Pick2 __attribute__((vector_size(16)));

// Blocks of four starting at base + u and base + v.
[[gnu::always_inline]] inline Quad loadBlocks(const double* base, int u, int v) {
    const Vec<2> lo0 = load<2>(base + u), hi0 = load<2>(base + u + 2);
    const Vec<2> lo1 = load<2>(base + v), hi1 = load<2>(base + v + 2);
    return Quad{{laneShuffle(lo0, lo1, Pick2{0, 2}), laneShuffle(lo0, lo1, Pick2{1, 3}),
                 laneShuffle(hi0, hi1, Pick2{0, 2}), laneShuffle(hi0, hi1, Pick2{1, 3})}};
}

[[gnu::always_inline]] inline void storeBlocks(double* base, int u, int v, const Quad& q) {
    store<2>(base + u, laneShuffle(q.e[0], q.e[1], Pick2{0, 2}));
    store<2>(base + v, laneShuffle(q.e[0], q.e[1], Pick2{1, 3}));
    store<2>(base + u + 2, laneShuffle(q.e[2], q.e[3], Pick2{0, 2}));
    store<2>(base + v + 2, laneShuffle(q.e[2], q.e[3], Pick2{1, 3}));
}

// Magnitudes of two blocks' position k, stored from position `at` of
// Magnitude(1..). Position N - 1 (Magnitude(N)) is left alone.
[[gnu::always_inline]] inline void storeMagnitudes(const EngineArrays& a, int at, Vec<2> mag) {
    if (at + 2 < a.n) {
        store<2>(a.magnitude + at, mag);
        return;
    }
    a.magnitude[at] = mag[0];
}

[[gnu::always_inline]] inline void lastStagesTwo(EngineArrays a, BinScan<2>& result) {
    // A copy in registers: the magnitudes' stores could otherwise reach the caller's.
    BinScan<2> scan = result;
    const int quarter = a.n / 4;
    const int bits = std::countr_zero(unsigned(quarter));
    const Vec<2> c0 = splat<2>(a.cosTable[0]);
    const Vec<2> s0 = splat<2>(a.sinTable[0]);
    const Vec<2> c1 = splat<2>(a.cosTable[quarter]);
    const Vec<2> s1 = splat<2>(a.sinTable[quarter]);
    for (int t = 0; t < quarter; t += 2) {
        const int u = 4 * reverseBits(t, bits);
        const int v = 4 * reverseBits(t + 1, bits);
        Quad re = loadBlocks(a.re, u, v);
        Quad im = loadBlocks(a.im, u, v);
        butterfly<2>(re.e[0], im.e[0], re.e[2], im.e[2], c0, s0);
        butterfly<2>(re.e[1], im.e[1], re.e[3], im.e[3], c1, s1);
        butterfly<2>(re.e[0], im.e[0], re.e[1], im.e[1], c0, s0);
        butterfly<2>(re.e[2], im.e[2], re.e[3], im.e[3], c0, s0);
        storeMagnitudes(a, t, scan.take(magnitudeOf<2>(re.e[0], im.e[0])));
        storeMagnitudes(a, quarter + t, scan.take(magnitudeOf<2>(re.e[2], im.e[2])));
        storeMagnitudes(a, 2 * quarter + t, magnitudeOf<2>(re.e[1], im.e[1]));
        storeMagnitudes(a, 3 * quarter + t, magnitudeOf<2>(re.e[3], im.e[3]));
        storeBlocks(a.resultRe, u, v, re);
        storeBlocks(a.resultIm, u, v, im);
    }
    result = scan;
}

} // namespace zentrova::analysis
