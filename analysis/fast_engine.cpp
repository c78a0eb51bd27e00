#include "analysis/fast_engine.h"

#include "analysis/width_passes.h"

namespace zentrova::analysis {

namespace {

// The engine's working arrays, on the stack: nothing is allocated per run. The gap
// keeps the two halves of z from sharing the low address bits.
struct alignas(64) Scratch {
    double re[state::kArrayRoom / 2];
    double gap[64];
    double im[state::kArrayRoom / 2];
    double evenCos[state::kArrayRoom / 4 + 32];
    double evenSin[state::kArrayRoom / 4 + 32];
    double zRe[state::kArrayRoom / 2 + 8];
    double zIm[state::kArrayRoom / 2 + 8];
};

EngineArrays arraysOf(state::ZentrovaModule1& m, Scratch& scratch) {
    const int half = m.SampleCount / 2;
    return EngineArrays{&m.Samples[1],   &m.CosTable[0],  &m.SinTable[0], scratch.re,   scratch.im,
                        scratch.evenCos, scratch.evenSin, scratch.zRe,    scratch.zIm,  &m.Re[1],
                        &m.Im[1],        &m.Magnitude[1], half,           m.SampleCount};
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
