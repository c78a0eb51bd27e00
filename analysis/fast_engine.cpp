#include "analysis/fast_engine.h"

#include "analysis/engine_passes.h"
#include "analysis/last_stages.h"
#include "analysis/scaling_values.h"

namespace zentrova::analysis {

namespace {

EngineArrays arraysOf(core::ZentrovaModule1& m) {
    return EngineArrays{&m.Samples[1], &m.CosTable[0],  &m.SinTable[0], &m.Re[1],
                        &m.Im[1],      &m.Magnitude[1], m.SampleCount};
}

// The passes of one width. Each pass is a function of its own, so that the
// compiler gives each loop the registers to itself.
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

[[gnu::noinline]] void firstTwo(EngineArrays a) {
    windowAndFirstStages<2>(a);
}
[[gnu::noinline]] void middleTwo(EngineArrays a) {
    middleStages<2>(a);
}
[[gnu::noinline]] void lastTwo(EngineArrays a, BinScan<2>& scan) {
    lastStages<2>(a, scan);
}

Scaling passesTwo(EngineArrays a, bool normal, double clipLevel) {
    return allPasses<2>(Passes<2>{firstTwo, middleTwo, lastTwo}, a, normal, clipLevel);
}

#if defined(__x86_64__)
[[gnu::target("avx2"), gnu::noinline]] void firstFour(EngineArrays a) {
    windowAndFirstStages<4>(a);
}
[[gnu::target("avx2"), gnu::noinline]] void middleFour(EngineArrays a) {
    middleStages<4>(a);
}
[[gnu::target("avx2"), gnu::noinline]] void lastFour(EngineArrays a, BinScan<4>& scan) {
    lastStages<4>(a, scan);
}

[[gnu::target("avx2")]] Scaling passesFour(EngineArrays a, bool normal, double clipLevel) {
    return allPasses<4>(Passes<4>{firstFour, middleFour, lastFour}, a, normal, clipLevel);
}

bool fourLanesRun() {
    return __builtin_cpu_supports("avx2");
}
#else
Scaling passesFour(EngineArrays a, bool normal, double clipLevel) {
    return passesTwo(a, normal, clipLevel);
}

bool fourLanesRun() {
    return false;
}
#endif

} // namespace

bool laneWidthAvailable(LaneWidth width) {
    static const bool four = fourLanesRun();
    return width == LaneWidth::Two || four;
}

LaneWidth widestLaneWidth() {
    return laneWidthAvailable(LaneWidth::Four) ? LaneWidth::Four : LaneWidth::Two;
}

Scaling runFastEngine(core::ZentrovaModule1& m, LaneWidth width) {
    const bool normal = m.NormalScaling == 1;
    if (width == LaneWidth::Four) {
        return passesFour(arraysOf(m), normal, m.ClipLevel);
    }
    return passesTwo(arraysOf(m), normal, m.ClipLevel);
}

} // namespace zentrova::analysis
