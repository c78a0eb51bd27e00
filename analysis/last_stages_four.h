#pragma once
// The last two stages of the transform, the magnitudes, the reorder and the scaling
// in one pass, four lanes wide: sixteen positions (four blocks of four) at a time.
// The blocks are taken in bit-reversed order, so that the reordered magnitudes of
// each position within the blocks land side by side: position 4b + k moves to
// rev2(k) * N/4 + rev(b). Bins 1..N/2 are those of positions k = 0 and k = 2.

#include <bit>

#include "analysis/bin_scan.h"
#include "analysis/bit_reversal.h"
#include "analysis/butterfly.h"
#include "analysis/engine_arrays.h"
#include "analysis/lanes.h"

namespace zentrova::analysis {

// Lanes l of a and b interleaved: a0 b0 a2 b2 and a1 b1 a3 b3.
[[gnu::always_inline]] inline Vec<4> interleaveLow(Vec<4> a, Vec<4> b) {
    return laneShuffle(a, b, typename Lanes<4>::Bits{0, 4, 2, 6});
}

[[gnu::always_inline]] inline Vec<4> interleaveHigh(Vec<4> a, Vec<4> b) {
    return laneShuffle(a, b, typename Lanes<4>::Bits{1, 5, 3, 7});
}

// Two blocks of four, u and v, of one array for the last two stages: lanes
// (u0 u1 v0 v1) and (u2 u3 v2 v3), the pairs of the second-last stage.
struct BlockPair {
    Vec<4> low;
    Vec<4> high;
};

[[gnu::always_inline]] inline BlockPair loadBlockPair(const double* base, int u, int v) {
    return BlockPair{loadPairs(base + u, base + v), loadPairs(base + u + 2, base + v + 2)};
}

// After the last stage a pair holds (u0 u2 v0 v2) and (u1 u3 v1 v3).
[[gnu::always_inline]] inline void storeBlockPair(double* base, int u, int v, const BlockPair& p) {
    storePairs(base + u, base + v, interleaveLow(p.low, p.high));
    storePairs(base + u + 2, base + v + 2, interleaveHigh(p.low, p.high));
}

// The last two stages of blocks u and v; on return the pairs hold positions 0 and
// 2 (low) and 1 and 3 (high) of each block.
[[gnu::always_inline]] inline void lastTwoStages(BlockPair& re, BlockPair& im, Vec<4> c01,
                                                 Vec<4> s01, Vec<4> c0, Vec<4> s0) {
    butterfly<4>(re.low, im.low, re.high, im.high, c01, s01);
    BlockPair r{interleaveLow(re.low, re.high), interleaveHigh(re.low, re.high)};
    BlockPair i{interleaveLow(im.low, im.high), interleaveHigh(im.low, im.high)};
    butterfly<4>(r.low, i.low, r.high, i.high, c0, s0);
    re = r;
    im = i;
}

// The constants of the last two stages for four lanes.
struct LastFactors {
    Vec<4> c0, s0;   // the last stage: table entry 0
    Vec<4> c01, s01; // the second-last stage: entries 0 and N/4 in turn
};

// Four lanes at t: blocks rev(t), rev(t + 2) in one pair and rev(t + 1), rev(t + 3)
// in the other, so that interleaving their magnitudes puts positions k of the four
// blocks side by side, in frequency order. In the final step (Tail) the very last
// position, Magnitude(N), is left alone.
template <bool Tail>
[[gnu::always_inline]] inline void lastStepFour(EngineArrays a, BinScan<4>& scan,
                                                const LastFactors& f, int t, int bits) {
    const int quarter = a.n / 4;
    const int u0 = 4 * reverseBits(t, bits), v0 = 4 * reverseBits(t + 2, bits);
    const int u1 = 4 * reverseBits(t + 1, bits), v1 = 4 * reverseBits(t + 3, bits);
    BlockPair re0 = loadBlockPair(a.re, u0, v0), im0 = loadBlockPair(a.im, u0, v0);
    BlockPair re1 = loadBlockPair(a.re, u1, v1), im1 = loadBlockPair(a.im, u1, v1);
    lastTwoStages(re0, im0, f.c01, f.s01, f.c0, f.s0);
    lastTwoStages(re1, im1, f.c01, f.s01, f.c0, f.s0);
    storeBlockPair(a.resultRe, u0, v0, re0);
    storeBlockPair(a.resultIm, u0, v0, im0);
    storeBlockPair(a.resultRe, u1, v1, re1);
    storeBlockPair(a.resultIm, u1, v1, im1);
    const Vec<4> even0 = magnitudeOf<4>(re0.low, im0.low);
    const Vec<4> even1 = magnitudeOf<4>(re1.low, im1.low);
    const Vec<4> odd0 = magnitudeOf<4>(re0.high, im0.high);
    const Vec<4> odd1 = magnitudeOf<4>(re1.high, im1.high);
    // Position 4b + k moves to rev2(k) * N/4 + rev(b).
    store<4>(a.magnitude + t, scan.take(interleaveLow(even0, even1)));
    store<4>(a.magnitude + quarter + t, scan.take(interleaveHigh(even0, even1)));
    store<4>(a.magnitude + 2 * quarter + t, interleaveLow(odd0, odd1));
    const Vec<4> last = interleaveHigh(odd0, odd1);
    if constexpr (Tail) {
        for (int lane = 0; lane < 3; ++lane) {
            a.magnitude[3 * quarter + t + lane] = last[lane];
        }
    } else {
        store<4>(a.magnitude + 3 * quarter + t, last);
    }
}

[[gnu::always_inline]] inline void lastStagesFour(EngineArrays a, BinScan<4>& scan) {
    const int quarter = a.n / 4;
    const int bits = std::countr_zero(unsigned(quarter));
    const LastFactors f{
        splat<4>(a.cosTable[0]),
        splat<4>(a.sinTable[0]),
        Vec<4>{a.cosTable[0], a.cosTable[quarter], a.cosTable[0], a.cosTable[quarter]},
        Vec<4>{a.sinTable[0], a.sinTable[quarter], a.sinTable[0], a.sinTable[quarter]},
    };
    for (int t = 0; t < quarter - 4; t += 4) {
        lastStepFour<false>(a, scan, f, t, bits);
    }
    lastStepFour<true>(a, scan, f, quarter - 4, bits);
}

} // namespace zentrova::analysis
