#pragma once
// The transform's pair operation on W pairs at once, and the lane shuffles that let
// the last two stages work on W blocks of four positions at once.

#include "analysis/lanes.h"

namespace zentrova::analysis {

// Element i is (ar, ai), element j is (br, bi); c and s are the pair's factors.
// The same operations in the same order as combinePair.
template <int W>
[[gnu::always_inline]] inline void butterfly(Vec<W>& ar, Vec<W>& ai, Vec<W>& br, Vec<W>& bi,
                                             Vec<W> c, Vec<W> s) {
    const Vec<W> xt = ar - br;
    const Vec<W> yt = ai - bi;
    ar = ar + br;
    ai = ai + bi;
    br = xt * c + yt * s;
    bi = yt * c - xt * s;
}

// Four positions of W blocks, position k of block l in lane l of e[k].
template <int W> struct Quad { Vec<W> e[4]; };

// Rows become columns: lane l of e[k] goes to lane k of e[l]. Its own inverse.
[[gnu::always_inline]] inline Quad<4> transpose(const Quad<4>& q) {
    typedef long Pick __attribute__((vector_size(32)));
    const Vec<4> t0 = __builtin_shuffle(q.e[0], q.e[1], Pick{0, 4, 2, 6});
    const Vec<4> t1 = __builtin_shuffle(q.e[0], q.e[1], Pick{1, 5, 3, 7});
    const Vec<4> t2 = __builtin_shuffle(q.e[2], q.e[3], Pick{0, 4, 2, 6});
    const Vec<4> t3 = __builtin_shuffle(q.e[2], q.e[3], Pick{1, 5, 3, 7});
    return Quad<4>{
        {__builtin_shuffle(t0, t2, Pick{0, 1, 4, 5}), __builtin_shuffle(t1, t3, Pick{0, 1, 4, 5}),
         __builtin_shuffle(t0, t2, Pick{2, 3, 6, 7}), __builtin_shuffle(t1, t3, Pick{2, 3, 6, 7})}};
}

// Blocks of four start at base + at[l], l = 0..W-1.
template <int W>
[[gnu::always_inline]] inline Quad<W> loadBlocks(const double* base, const int* at) {
    if constexpr (W == 2) {
        typedef long Pick __attribute__((vector_size(16)));
        const Vec<2> lo0 = load<2>(base + at[0]), hi0 = load<2>(base + at[0] + 2);
        const Vec<2> lo1 = load<2>(base + at[1]), hi1 = load<2>(base + at[1] + 2);
        return Quad<2>{
            {__builtin_shuffle(lo0, lo1, Pick{0, 2}), __builtin_shuffle(lo0, lo1, Pick{1, 3}),
             __builtin_shuffle(hi0, hi1, Pick{0, 2}), __builtin_shuffle(hi0, hi1, Pick{1, 3})}};
    } else {
        return transpose(Quad<4>{{load<4>(base + at[0]), load<4>(base + at[1]),
                                  load<4>(base + at[2]), load<4>(base + at[3])}});
    }
}

template <int W>
[[gnu::always_inline]] inline void storeBlocks(double* base, const int* at, const Quad<W>& q) {
    if constexpr (W == 2) {
        typedef long Pick __attribute__((vector_size(16)));
        store<2>(base + at[0], __builtin_shuffle(q.e[0], q.e[1], Pick{0, 2}));
        store<2>(base + at[1], __builtin_shuffle(q.e[0], q.e[1], Pick{1, 3}));
        store<2>(base + at[0] + 2, __builtin_shuffle(q.e[2], q.e[3], Pick{0, 2}));
        store<2>(base + at[1] + 2, __builtin_shuffle(q.e[2], q.e[3], Pick{1, 3}));
    } else {
        const Quad<4> r = transpose(q);
        for (int l = 0; l < 4; ++l) {
            store<4>(base + at[l], r.e[l]);
        }
    }
}

} // namespace zentrova::analysis
