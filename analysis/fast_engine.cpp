#include "analysis/fast_engine.h"

#include "analysis/width_passes.h"

namespace zentrova::analysis {

namespace {

// Working copies of Re and Im for the passes before the last. The shared arrays
// start one element into a 2049-element array, so that no vector load lines up
// with the cache lines; here every pass but the last loads whole lines, and the
// last pass writes the results into the shared arrays. The gap between the two
// keeps their elements from sharing the low address bits. The copies of every
// fourth and every 32nd factor serve the eight-lane middle stages.
struct alignas(64) Scratch {
    double re[state::kArrayRoom];
    double gap[64];
    double im[state::kArrayRoom];
    double cosEveryFourth[state::kArrayRoom / 8 + 32];
    double sinEveryFourth[state::kArrayRoom / 8 + 32];
    double cosEveryThirtySecond[state::kArrayRoom / 64 + 32];
    double sinEveryThirtySecond[state::kArrayRoom / 64 + 32];
};

EngineArrays arraysOf(state::ZentrovaModule1& m, Scratch& scratch) {
    return EngineArrays{&m.Samples[1],
                        &m.CosTable[0],
                        &m.SinTable[0],
                        scratch.re,
                        scratch.im,
                        &m.Re[1],
                        &m.Im[1],
                        &m.Magnitude[1],
                        scratch.cosEveryFourth,
                        scratch.sinEveryFourth,
                        scratch.cosEveryThirtySecond,
                        scratch.sinEveryThirtySecond,
                        m.SampleCount};
}

} // namespace

bool laneWidthAvailable(LaneWidth width) {
    static const bool four = fourLanesRun();
    static const bool eight = eightLanesRun();
    switch (width) {
    case LaneWidth::Two:
        return true;
    case LaneWidth::Four:
        return four;
    case LaneWidth::Eight:
        return eight;
    }
    return false;
}

LaneWidth widestLaneWidth() {
    if (laneWidthAvailable(LaneWidth::Eight)) {
        return LaneWidth::Eight;
    }
    return laneWidthAvailable(LaneWidth::Four) ? LaneWidth::Four : LaneWidth::Two;
}

Scaling runFastEngine(state::ZentrovaModule1& m, LaneWidth width) {
    const bool normal = m.NormalScaling == 1;
    Scratch scratch; // on the stack: nothing is allocated per run
    const EngineArrays a = arraysOf(m, scratch);
    switch (width) {
    case LaneWidth::Eight:
        return passesEight(a, normal, m.ClipLevel);
    case LaneWidth::Four:
        return passesFour(a, normal, m.ClipLevel);
    case LaneWidth::Two:
        break;
    }
    return passesTwo(a, normal, m.ClipLevel);
}

} // namespace zentrova::analysis
