#pragma once
// The transform of N real samples through one complex transform of M = N/2 points,
// W lanes wide, in three passes around the middle stages:
//
//  1. window: the window, the packing of even and odd samples into z(m) / 2 =
//     (xw(2m) + i xw(2m + 1)) / 2, and the first two stages of the M-point
//     transform, which therefore gives Z / 2;
//  2. (the middle stages, shared with any complex transform: middle_stages.h);
//  3. last stages: the stages whose pairs lie less than W apart, run between whole
//     vectors after a W x W transpose, and Z written in frequency order;
//  4. real output: X(k) and X(k + M) from Z(k) and Z(M - k), the magnitudes straight
//     into frequency order while the scaling looks at them, and Re and Im written
//     in transform order, as the plain steps leave them.
//
// With E = (Z(k) + conj Z(M - k)) / 2 and O = (Z(k) - conj Z(M - k)) / 2i, the
// transforms of the even and the odd samples, X(k) = E + w^k O and
// X(k + M) = E - w^k O with w^k = CosTable(k) - i SinTable(k). Every factor comes
// from the record's tables, as the plain steps take them.

#include <cstring>
#include <utility>

#include "analysis/bin_scan.h"
#include "analysis/bit_reversal.h"
#include "analysis/butterfly.h"
#include "analysis/engine_arrays.h"
#include "analysis/lanes.h"

namespace zentrova::analysis {

// i with its log2(W) bits in reverse order.
template <int W> constexpr int reversedLane(int i) {
    if constexpr (W == 8) {
        constexpr int r[8] = {0, 4, 2, 6, 1, 5, 3, 7};
        return r[i];
    } else if constexpr (W == 4) {
        constexpr int r[4] = {0, 2, 1, 3};
        return r[i];
    } else {
        return i;
    }
}

template <int W> constexpr int laneBits() {
    return W == 8 ? 3 : (W == 4 ? 2 : 1);
}

// Rows become columns; a transpose is its own inverse.
template <int W> [[gnu::always_inline]] inline void transpose(Vec<W> (&v)[W]) {
    typedef typename Lanes<W>::Bits Pick;
    if constexpr (W == 2) {
        const Vec<2> a = laneShuffle(v[0], v[1], Pick{0, 2});
        v[1] = laneShuffle(v[0], v[1], Pick{1, 3});
        v[0] = a;
    } else if constexpr (W == 4) {
        const Vec<4> t0 = laneShuffle(v[0], v[1], Pick{0, 4, 2, 6});
        const Vec<4> t1 = laneShuffle(v[0], v[1], Pick{1, 5, 3, 7});
        const Vec<4> t2 = laneShuffle(v[2], v[3], Pick{0, 4, 2, 6});
        const Vec<4> t3 = laneShuffle(v[2], v[3], Pick{1, 5, 3, 7});
        v[0] = laneShuffle(t0, t2, Pick{0, 1, 4, 5});
        v[1] = laneShuffle(t1, t3, Pick{0, 1, 4, 5});
        v[2] = laneShuffle(t0, t2, Pick{2, 3, 6, 7});
        v[3] = laneShuffle(t1, t3, Pick{2, 3, 6, 7});
    } else {
        // Pairs of rows interleaved, then whole pairs of lanes picked twice.
        constexpr Pick evenPairs{0, 1, 4, 5, 8, 9, 12, 13};
        constexpr Pick oddPairs{2, 3, 6, 7, 10, 11, 14, 15};
        Vec<8> t[8];
#pragma GCC unroll 16
        for (int k = 0; k < 8; k += 2) {
            t[k] = laneShuffle(v[k], v[k + 1], Pick{0, 8, 2, 10, 4, 12, 6, 14});
            t[k + 1] = laneShuffle(v[k], v[k + 1], Pick{1, 9, 3, 11, 5, 13, 7, 15});
        }
        Vec<8> u[8];
#pragma GCC unroll 16
        for (int half = 0; half < 8; half += 4) {
            u[half] = laneShuffle(t[half], t[half + 2], evenPairs);
            u[half + 2] = laneShuffle(t[half], t[half + 2], oddPairs);
            u[half + 1] = laneShuffle(t[half + 1], t[half + 3], evenPairs);
            u[half + 3] = laneShuffle(t[half + 1], t[half + 3], oddPairs);
        }
#pragma GCC unroll 16
        for (int k = 0; k < 4; ++k) {
            v[k] = laneShuffle(u[k], u[k + 4], evenPairs);
            v[k + 4] = laneShuffle(u[k], u[k + 4], oddPairs);
        }
    }
}

// p[0], p[-1], ..., p[-(W - 1)], for p on a multiple of W: from the two whole
// vectors around it rather than one load across them.
template <int W, int... I>
[[gnu::always_inline]] inline Vec<W> downFrom(const double* p, std::integer_sequence<int, I...>) {
    typedef typename Lanes<W>::Bits Pick;
    return laneShuffle(load<W>(p), load<W>(p - W), Pick{0, (2 * W - 1 - I)...});
}
template <int W> [[gnu::always_inline]] inline Vec<W> downFrom(const double* p) {
    return downFrom<W>(p, std::make_integer_sequence<int, W - 1>{});
}

// Half of Re(p + 1) after the window: (1 - CosTable(p + 1)) * Samples(p + 1) / 4.
// The M-point transform takes the halves, so that E and O below need no halving.
template <int W> [[gnu::always_inline]] inline Vec<W> windowed(const EngineArrays& a, int p) {
    const Vec<W> quarter = splat<W>(0.25);
    return (quarter - load<W>(a.cosTable + 1 + p) * quarter) * loadSamples<W>(a.samples + p);
}

// z(m) / 2 for W neighbouring m from m0 on.
template <int W>
[[gnu::always_inline]] inline void packed(const EngineArrays& a, int m0, Vec<W>& re, Vec<W>& im) {
    const Vec<W> low = windowed<W>(a, 2 * m0);
    const Vec<W> high = windowed<W>(a, 2 * m0 + W);
    re = everySecondLane<W, 0>(low, high);
    im = everySecondLane<W, 1>(low, high);
}

// The M-point transform's factors, CosTable(2j) and SinTable(2j) for j < M/2.
template <int W> [[gnu::always_inline]] inline void evenFactors(EngineArrays a) {
    for (int j = 0; j < a.n / 2; j += W) {
        store<W>(a.evenCos + j, gatherEven<W>(a.cosTable, 2 * j));
        store<W>(a.evenSin + j, gatherEven<W>(a.sinTable, 2 * j));
    }
}

// Pass 1, W positions of each quarter of z at a time: pairs M/2 apart (factor
// CosTable(2m)), then pairs M/4 apart (CosTable(4m)). The M-point transform's
// factors, CosTable(2j) for j < M/2, are picked out first for this pass and the
// stages after. Expects M/4 >= W.
template <int W> [[gnu::always_inline]] inline void windowPass(EngineArrays a) {
    const int quarter = a.n / 4;
    evenFactors<W>(a);
    for (int g = 0; g < quarter; g += W) {
        Vec<W> r[4], i[4];
#pragma GCC unroll 16
        for (int q = 0; q < 4; ++q) {
            packed<W>(a, g + q * quarter, r[q], i[q]);
        }
#pragma GCC unroll 16
        for (int q = 0; q < 2; ++q) {
            const int m = g + q * quarter;
            butterfly<W>(r[q], i[q], r[q + 2], i[q + 2], load<W>(a.evenCos + m),
                         load<W>(a.evenSin + m));
        }
        const Vec<W> c = gatherEven<W>(a.evenCos, 2 * g);
        const Vec<W> s = gatherEven<W>(a.evenSin, 2 * g);
        butterfly<W>(r[0], i[0], r[1], i[1], c, s);
        butterfly<W>(r[2], i[2], r[3], i[3], c, s);
#pragma GCC unroll 16
        for (int q = 0; q < 4; ++q) {
            store<W>(a.re + g + q * quarter, r[q]);
            store<W>(a.im + g + q * quarter, i[q]);
        }
    }
}

// Pass 1 for eight lanes, W positions of each eighth of z at a time: pairs M/2,
// M/4 and M/8 apart. Expects M/8 >= W.
template <int W> [[gnu::always_inline]] inline void windowPassOfThree(EngineArrays a) {
    const int eighth = a.n / 8;
    evenFactors<W>(a);
    for (int g = 0; g < eighth; g += W) {
        Vec<W> r[8], i[8];
#pragma GCC unroll 16
        for (int q = 0; q < 8; ++q) {
            packed<W>(a, g + q * eighth, r[q], i[q]);
        }
#pragma GCC unroll 16
        for (int q = 0; q < 4; ++q) {
            const int m = g + q * eighth;
            butterfly<W>(r[q], i[q], r[q + 4], i[q + 4], load<W>(a.evenCos + m),
                         load<W>(a.evenSin + m));
        }
#pragma GCC unroll 16
        for (int q = 0; q < 2; ++q) {
            const int m = 2 * (g + q * eighth);
            const Vec<W> c = gatherEven<W>(a.evenCos, m);
            const Vec<W> s = gatherEven<W>(a.evenSin, m);
            butterfly<W>(r[q], i[q], r[q + 2], i[q + 2], c, s);
            butterfly<W>(r[q + 4], i[q + 4], r[q + 6], i[q + 6], c, s);
        }
        const Vec<W> c = gather<W>(a.evenCos, 4 * g, 4);
        const Vec<W> s = gather<W>(a.evenSin, 4 * g, 4);
#pragma GCC unroll 16
        for (int q = 0; q < 8; q += 2) {
            butterfly<W>(r[q], i[q], r[q + 1], i[q + 1], c, s);
        }
#pragma GCC unroll 16
        for (int q = 0; q < 8; ++q) {
            store<W>(a.re + g + q * eighth, r[q]);
            store<W>(a.im + g + q * eighth, i[q]);
        }
    }
}

// The stages of a block of W with pairs H, H/2, ..., 1 apart, between whole vectors:
// element r of a block meets element r + H with factor c[H + r], s[H + r]. With
// `UnitFirst`, the first factor of every stage, table entry 0, is exactly 1 and 0
// and its products are left out.
template <int W, int H, bool UnitFirst>
[[gnu::always_inline]] inline void stagesWithin(Vec<W> (&re)[W], Vec<W> (&im)[W], const Vec<W>* c,
                                                const Vec<W>* s) {
#pragma GCC unroll 16
    for (int block = 0; block < W; block += 2 * H) {
#pragma GCC unroll 16
        for (int r = 0; r < H; ++r) {
            if (UnitFirst && r == 0) {
                butterflyByOne<W>(re[block], im[block], re[block + H], im[block + H]);
            } else {
                butterfly<W>(re[block + r], im[block + r], re[block + r + H], im[block + r + H],
                             c[H + r], s[H + r]);
            }
        }
    }
    if constexpr (H > 1) {
        stagesWithin<W, H / 2, UnitFirst>(re, im, c, s);
    }
}

// Pass 3: the stages with pairs W/2, ..., 1 apart. Row i of a step holds the W
// positions from base + M/W * rev(i); turned, vector r holds position base + r of
// every row, and after the stages vector r is Z(k) for k = W * rev(base + r) + lane,
// W neighbours in frequency order. The reversal of base + r over log2(M/W) bits is
// rev(r) * M/W^2 + the reversal of base / W over the bits left. Expects M >= W * W.
template <int W, bool UnitFirst>
[[gnu::always_inline]] inline void lastStagesPassWith(EngineArrays a) {
    const int m = a.n;
    const int rows = m / W;
    const int bits = __builtin_ctz(unsigned(rows));
    // The factor of element r < h in the stage with pairs h apart is
    // CosTable(r * N / 2h), kept at index h + r.
    Vec<W> c[W], s[W];
#pragma GCC unroll 16
    for (int f = 1; f < W; ++f) {
        const int h = 1 << (31 - __builtin_clz(unsigned(f)));
        const int entry = (f - h) * (a.count / (2 * h));
        c[f] = splat<W>(a.cosTable[entry]);
        s[f] = splat<W>(a.sinTable[entry]);
    }
    for (int base = 0; base < rows; base += W) {
        Vec<W> re[W], im[W];
#pragma GCC unroll 16
        for (int i = 0; i < W; ++i) {
            re[i] = load<W>(a.re + base + rows * reversedLane<W>(i));
            im[i] = load<W>(a.im + base + rows * reversedLane<W>(i));
        }
        transpose<W>(re);
        transpose<W>(im);
        stagesWithin<W, W / 2, UnitFirst>(re, im, c, s);
        const int first = W * reverseBits(base / W, bits - laneBits<W>());
#pragma GCC unroll 16
        for (int r = 0; r < W; ++r) {
            const int k = first + reversedLane<W>(r) * rows;
            store<W>(a.zRe + k, re[r]);
            store<W>(a.zIm + k, im[r]);
        }
    }
    // Z(M) is Z(0); the whole vector from there is read.
    store<W>(a.zRe + m, load<W>(a.zRe));
    store<W>(a.zIm + m, load<W>(a.zIm));
}

template <int W> [[gnu::always_inline]] inline void lastStagesPass(EngineArrays a) {
    if (a.cosTable[0] == 1.0 && a.sinTable[0] == 0.0) {
        lastStagesPassWith<W, true>(a);
    } else {
        lastStagesPassWith<W, false>(a);
    }
}

// Pass 4, one step: the W chunks of W frequencies k = W * rev(base + r) + lane, in
// two halves, each turned and written as soon as it is ready.
template <int W, bool Normal>
[[gnu::always_inline]] inline void realOutputStep(const EngineArrays& a, BinScan<W>& scan, int base,
                                                  int bits) {
    const int m = a.n;
    const int rows = m / W;
    const int first = W * reverseBits(base / W, bits - laneBits<W>());
#pragma GCC unroll 16
    for (int part = 0; part < 2; ++part) {
        // Vectors 2j and 2j + 1 hold X(k) and X(k + M) of chunk part * W/2 + j.
        Vec<W> re[W], im[W];
#pragma GCC unroll 16
        for (int j = 0; j < W / 2; ++j) {
            const int k = first + reversedLane<W>(part * W / 2 + j) * rows;
            const Vec<W> zr = load<W>(a.zRe + k);
            const Vec<W> zi = load<W>(a.zIm + k);
            // Z(M - k - lane): the W values down from M - k.
            const Vec<W> pr = downFrom<W>(a.zRe + m - k);
            const Vec<W> pi = downFrom<W>(a.zIm + m - k);
            const Vec<W> c = load<W>(a.cosTable + k);
            const Vec<W> s = load<W>(a.sinTable + k);
            // With Z halved: E = (zr + pr) + i (zi - pi) and O = (zi + pi) - i (zr - pr);
            // w^k O with w^k = c - i s.
            const Vec<W> er = zr + pr;
            const Vec<W> ei = zi - pi;
            const Vec<W> orr = zi + pi;
            const Vec<W> oi = pr - zr;
            const Vec<W> tr = orr * c + oi * s;
            const Vec<W> ti = oi * c - orr * s;
            re[2 * j] = er + tr;
            im[2 * j] = ei + ti;
            re[2 * j + 1] = er - tr;
            im[2 * j + 1] = ei - ti;
            store<W>(a.magnitude + k,
                     scan.template takeAs<Normal>(magnitudeOf<W>(re[2 * j], im[2 * j])));
            const Vec<W> high = magnitudeOf<W>(re[2 * j + 1], im[2 * j + 1]);
            if (k + W < m) {
                store<W>(a.magnitude + m + k, high);
            } else {
                // Magnitude(N) is left alone.
                std::memcpy(a.magnitude + m + k, &high, (W - 1) * sizeof(double));
            }
        }
        // X(k) belongs at position 2a and X(k + M) at 2a + 1 in transform order,
        // where a, the bit reversal of k, is base + r + M/W * rev(lane) for chunk r:
        // turned, row i gives W neighbouring positions.
        transpose<W>(re);
        transpose<W>(im);
#pragma GCC unroll 16
        for (int i = 0; i < W; ++i) {
            const int at = 2 * (base + rows * reversedLane<W>(i)) + part * W;
            store<W>(a.resultRe + at, re[i]);
            store<W>(a.resultIm + at, im[i]);
        }
    }
}

template <int W>
[[gnu::always_inline]] inline void realOutputPass(EngineArrays a, BinScan<W>& scan) {
    const int rows = a.n / W;
    const int bits = __builtin_ctz(unsigned(rows));
    // A copy in registers: the magnitudes' stores could otherwise reach the caller's.
    BinScan<W> local = scan;
    if (local.normal) {
        for (int base = 0; base < rows; base += W) {
            realOutputStep<W, true>(a, local, base, bits);
        }
    } else {
        for (int base = 0; base < rows; base += W) {
            realOutputStep<W, false>(a, local, base, bits);
        }
    }
    scan = local;
}

} // namespace zentrova::analysis
