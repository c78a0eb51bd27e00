#pragma once
// The magnitudes of the last pass and what the scaling step takes from them.

#include "analysis/lanes.h"

namespace zentrova::analysis {

// |Im| + |Re| of W elements.
template <int W> [[gnu::always_inline]] inline Vec<W> magnitudeOf(Vec<W> re, Vec<W> im) {
    return abs<W>(im) + abs<W>(re);
}

// What the scaling step needs from the pass: in normal mode the smallest and largest
// of bins 1..N/2 (lane by lane), in amplified mode the clip level.
template <int W> struct BinScan {
    bool normal;
    Vec<W> clip;
    Vec<W> lo;
    Vec<W> hi;

    // Bins 1..N/2 pass through here before they are stored; Normal is `normal`.
    template <bool Normal> [[gnu::always_inline]] Vec<W> takeAs(Vec<W> bins) {
        if constexpr (!Normal) {
            return bins > clip ? clip : bins;
        } else {
            lo = bins < lo ? bins : lo;
            hi = bins > hi ? bins : hi;
            return bins;
        }
    }
};

} // namespace zentrova::analysis
