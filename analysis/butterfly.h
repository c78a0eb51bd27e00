#pragma once
// The transform's pair operation on W pairs at once.

#include "analysis/lanes.h"

namespace zentrova::analysis {

// Element i is (ar, ai), element j is (br, bi); c and s are the pair's factors: the
// sums go to element i, the difference turned by c - i s to element j.
template <int W>
[[gnu::always_inline]] inline void butterfly(Vec<W>& ar, Vec<W>& ai, Vec<W>& br, Vec<W>& bi,
                                             Vec<W> c, Vec<W> s) {
    const Vec<W> xt = ar - br;
    const Vec<W> yt = ai - bi;
    ar = ar + br;
    ai = sumOnFusedUnit<W>(ai, bi);
    br = xt * c + yt * s;
    bi = yt * c - xt * s;
}

// The pair operation with the factor 1 (c = 1, s = 0): the difference as it is.
template <int W>
[[gnu::always_inline]] inline void butterflyByOne(Vec<W>& ar, Vec<W>& ai, Vec<W>& br, Vec<W>& bi) {
    const Vec<W> xt = ar - br;
    const Vec<W> yt = ai - bi;
    ar = ar + br;
    ai = ai + bi;
    br = xt;
    bi = yt;
}

} // namespace zentrova::analysis
