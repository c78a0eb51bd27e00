#pragma once
// The engine's passes for each lane width, and how they hand the scaling over.

#include "analysis/bin_scan.h"
#include "analysis/engine.h"
#include "analysis/engine_arrays.h"
#include "analysis/half_length.h"
#include "analysis/middle_stages.h"
#include "analysis/scaling_values.h"

namespace zentrova::analysis {

// The passes of one width. Each pass is a function of its own, so that the
// compiler gives each loop the registers to itself.
template <int W> struct Passes {
    void (*first)(EngineArrays);
    void (*middle)(EngineArrays);
    void (*last)(EngineArrays);
    void (*output)(EngineArrays, BinScan<W>&);
};

// The first pass: three stages for eight lanes where each eighth of z holds a
// vector, two otherwise.
template <int W> inline bool firstPassOfThree(const EngineArrays& a) {
    return W == 8 && a.n / 8 >= W;
}

// The middle stages of the M-point transform: from the stage after the first pass
// down to pairs W apart, taking their factors from evenCos and evenSin.
template <int W> [[gnu::always_inline]] inline void middlePass(EngineArrays a) {
    const MiddleFactors f{a.evenCos, a.evenSin};
    middleStages<W>(a, f, firstPassOfThree<W>(a) ? a.n / 16 : a.n / 8, W);
}

template <int W> [[gnu::always_inline]] inline void firstPass(EngineArrays a) {
    if constexpr (W == 8) {
        if (firstPassOfThree<W>(a)) {
            windowPassOfThree<W>(a);
            return;
        }
    }
    windowPass<W>(a);
}

template <int W>
[[gnu::always_inline]] inline Scaling allPasses(const Passes<W>& passes, EngineArrays a,
                                                bool normal, double clipLevel) {
    passes.first(a);
    passes.middle(a);
    passes.last(a);
    BinScan<W> scan{normal, splat<W>(clipLevel), splat<W>(kScaleMinStart),
                    splat<W>(kScaleMaxStart)};
    passes.output(a, scan);
    if (!normal) {
        return amplifiedScaling(clipLevel);
    }
    double lo = kScaleMinStart;
    double hi = kScaleMaxStart;
    for (int lane = 0; lane < W; ++lane) {
        lo = scan.lo[lane] < lo ? scan.lo[lane] : lo;
        hi = scan.hi[lane] > hi ? scan.hi[lane] : hi;
    }
    return normalScaling(lo, hi);
}

// Two lanes run on every machine and on every batch of 16 samples or more.
Scaling passesTwo(EngineArrays a, bool normal, double clipLevel);

// Four lanes need AVX2 and FMA and a batch of at least 32 samples; eight lanes
// need AVX-512 (F and VL) and a batch of at least 128. Each falls back to the next
// narrower width below its size.
bool fourLanesRun();
bool eightLanesRun();
Scaling passesFour(EngineArrays a, bool normal, double clipLevel);
Scaling passesEight(EngineArrays a, bool normal, double clipLevel);

} // namespace zentrova::analysis
