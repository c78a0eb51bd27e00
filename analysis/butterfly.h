#pragma once
// The transform's pair operation on W pairs at once.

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
    // ai + bi; with eight lanes on the fused unit, so that five sums and five products
    // share the units.
    ai = sumOnFusedUnit<W>(ai, bi);
    br = xt * c + yt * s;
    bi = yt * c - xt * s;
}

// The pair operation with table entry 0 as c and s. Where that entry is exactly
// cos 0 = 1 and sin 0 = 0 (Unit), xt * c is xt and yt * s and xt * s are zeros, so
// each new value of element j is one exact product plus one rounding: the same bits
// in two fused operations instead of four products and two sums.
template <int W, bool Unit>
[[gnu::always_inline]] inline void butterflyByEntryZero(Vec<W>& ar, Vec<W>& ai, Vec<W>& br,
                                                        Vec<W>& bi, Vec<W> c, Vec<W> s) {
    if constexpr (!Unit) {
        butterfly<W>(ar, ai, br, bi, c, s);
    } else {
        const Vec<W> xt = ar - br;
        const Vec<W> yt = ai - bi;
        ar = ar + br;
        ai = ai + bi;
        br = exactProductPlus<W>(yt, s, xt);  // xt * 1 + yt * s
        bi = exactProductPlus<W>(xt, -s, yt); // yt * 1 - xt * s
    }
}

} // namespace zentrova::analysis
