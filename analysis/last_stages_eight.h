#pragma once
// The last three stages of the transform, the magnitudes, the reorder and the scaling
// in one pass, eight lanes wide: 64 positions at a time.
//
// Row i of a step holds the eight positions at base + N/8 * rev3(i). Turned through
// an 8 x 8 transpose, vector r holds position base + r of every row, so that the
// last three stages (pairs 4, 2 and 1 apart) run between whole vectors, and the
// magnitudes of vector r are eight neighbours in frequency order: position
// N/8 * j + base + r moves to rev3(r) * N/8 + rev(base / 8) * 8 + rev3(j). Bins
// 1..N/2 are those of the even r. Re and Im are turned back and written in
// transform order.

#include <bit>
#include <cstring>

#include "analysis/bin_scan.h"
#include "analysis/bit_reversal.h"
#include "analysis/butterfly.h"
#include "analysis/engine_arrays.h"
#include "analysis/lanes.h"

namespace zentrova::analysis {

inline constexpr int kReversed3[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Rows become columns. A transpose is its own inverse. Pairs of rows are
// interleaved, then whole pairs of lanes picked twice: every step takes two
// sources and leaves them as they were, so no lane pattern has to be kept in a
// register.
[[gnu::always_inline]] inline void transpose8(Vec<8> (&v)[8]) {
    typedef typename Lanes<8>::Bits Pick;
    constexpr Pick evenPairs{0, 1, 4, 5, 8, 9, 12, 13};
    constexpr Pick oddPairs{2, 3, 6, 7, 10, 11, 14, 15};
    Vec<8> t[8];
    for (int k = 0; k < 8; k += 2) {
        t[k] = laneShuffle(v[k], v[k + 1], Pick{0, 8, 2, 10, 4, 12, 6, 14});
        t[k + 1] = laneShuffle(v[k], v[k + 1], Pick{1, 9, 3, 11, 5, 13, 7, 15});
    }
    // u[k], k = 0..3: lanes k and k + 4 of rows 0..3; u[k + 4] the same of rows 4..7.
    Vec<8> u[8];
    for (int half = 0; half < 8; half += 4) {
        u[half] = laneShuffle(t[half], t[half + 2], evenPairs);
        u[half + 2] = laneShuffle(t[half], t[half + 2], oddPairs);
        u[half + 1] = laneShuffle(t[half + 1], t[half + 3], evenPairs);
        u[half + 3] = laneShuffle(t[half + 1], t[half + 3], oddPairs);
    }
    for (int k = 0; k < 4; ++k) {
        v[k] = laneShuffle(u[k], u[k + 4], evenPairs);
        v[k + 4] = laneShuffle(u[k], u[k + 4], oddPairs);
    }
}

// The table entries of the last three stages: entries 0, N/8, N/4 and 3N/8 for the
// pairs four apart, 0 and N/4 for those two apart, 0 for neighbours.
struct LastFactorsEight {
    Vec<8> c[4];
    Vec<8> s[4];
};

// Eight rows of the scratch arrays through the last three stages; `Unit` when
// entry 0 of the tables is exactly cos 0 = 1 and sin 0 = 0.
template <bool Unit>
[[gnu::always_inline]] inline void lastStepEight(const EngineArrays& a, BinScan<8>& scan,
                                                 const LastFactorsEight& f, int base, int at) {
    const int eighth = a.n / 8;
    Vec<8> re[8], im[8];
    for (int i = 0; i < 8; ++i) {
        re[i] = load<8>(a.re + base + eighth * kReversed3[i]);
        im[i] = load<8>(a.im + base + eighth * kReversed3[i]);
    }
    transpose8(re);
    transpose8(im);
    for (int r = 0; r < 4; ++r) {
        if (r == 0) {
            butterflyByEntryZero<8, Unit>(re[0], im[0], re[4], im[4], f.c[0], f.s[0]);
        } else {
            butterfly<8>(re[r], im[r], re[r + 4], im[r + 4], f.c[r], f.s[r]);
        }
    }
    for (int r : {0, 4}) {
        butterflyByEntryZero<8, Unit>(re[r], im[r], re[r + 2], im[r + 2], f.c[0], f.s[0]);
        butterfly<8>(re[r + 1], im[r + 1], re[r + 3], im[r + 3], f.c[2], f.s[2]);
    }
    for (int r = 0; r < 8; r += 2) {
        butterflyByEntryZero<8, Unit>(re[r], im[r], re[r + 1], im[r + 1], f.c[0], f.s[0]);
    }
    for (int r = 0; r < 8; ++r) {
        Vec<8> mag = magnitudeOf<8>(re[r], im[r]);
        double* to = a.magnitude + kReversed3[r] * eighth + at;
        if (r % 2 == 0) {
            store<8>(to, scan.take(mag));
        } else if (to + 8 < a.magnitude + a.n) {
            store<8>(to, mag);
        } else {
            // Magnitude(N) is left alone.
            std::memcpy(to, &mag, 7 * sizeof(double));
        }
    }
    transpose8(re);
    transpose8(im);
    for (int i = 0; i < 8; ++i) {
        store<8>(a.resultRe + base + eighth * kReversed3[i], re[i]);
        store<8>(a.resultIm + base + eighth * kReversed3[i], im[i]);
    }
}

// Expects N >= 64.
template <bool Unit>
[[gnu::always_inline]] inline void lastStagesEight(EngineArrays a, BinScan<8>& scan) {
    const int eighth = a.n / 8;
    const int steps = a.n / 64;
    const int bits = std::countr_zero(unsigned(steps));
    LastFactorsEight f;
    for (int r = 0; r < 4; ++r) {
        f.c[r] = splat<8>(a.cosTable[r * eighth]);
        f.s[r] = splat<8>(a.sinTable[r * eighth]);
    }
    // A copy in registers: the magnitudes' stores could otherwise reach the caller's.
    BinScan<8> local = scan;
    for (int h = 0; h < steps; ++h) {
        lastStepEight<Unit>(a, local, f, 8 * h, 8 * reverseBits(h, bits));
    }
    scan = local;
}

} // namespace zentrova::analysis
