#pragma once
// The engine's passes for each lane width, and how they hand the scaling over.

#include "analysis/bin_scan.h"
#include "analysis/engine.h"
#include "analysis/engine_arrays.h"
#include "analysis/first_stages.h"
#include "analysis/middle_stages.h"
#include "analysis/scaling_values.h"

namespace zentrova::analysis {

// The passes of one width. Each pass is a function of its own, so that the
// compiler gives each loop the registers to itself. The last pass runs W lanes.
template <int W> struct Passes {
    void (*first)(EngineArrays);
    void (*middle)(EngineArrays);
    void (*last)(EngineArrays, BinScan<W>&);
};

template <int W>
[[gnu::always_inline]] inline Scaling allPasses(const Passes<W>& passes, EngineArrays a,
                                                bool normal, double clipLevel) {
    passes.first(a);
    passes.middle(a);
    BinScan<W> scan{normal, splat<W>(clipLevel), splat<W>(kScaleMinStart),
                    splat<W>(kScaleMaxStart)};
    passes.last(a, scan);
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

// Two lanes run on every machine.
Scaling passesTwo(EngineArrays a, bool normal, double clipLevel);

// Four lanes need AVX2; eight lanes need AVX-512 (F and VL) and a batch of at
// least 64 samples, and fall back to four lanes for smaller ones.
bool fourLanesRun();
bool eightLanesRun();
Scaling passesFour(EngineArrays a, bool normal, double clipLevel);
Scaling passesEight(EngineArrays a, bool normal, double clipLevel);

} // namespace zentrova::analysis
