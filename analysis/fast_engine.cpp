#include "analysis/fast_engine.h"

#include "analysis/width_passes.h"

namespace zentrova::analysis {

namespace {

EngineArrays arraysOf(core::ZentrovaModule1& m) {
    return EngineArrays{&m.Samples[1], &m.CosTable[0],  &m.SinTable[0], &m.Re[1],
                        &m.Im[1],      &m.Magnitude[1], m.SampleCount};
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

Scaling runFastEngine(core::ZentrovaModule1& m, LaneWidth width) {
    const bool normal = m.NormalScaling == 1;
    switch (width) {
    case LaneWidth::Eight:
        return passesEight(arraysOf(m), normal, m.ClipLevel);
    case LaneWidth::Four:
        return passesFour(arraysOf(m), normal, m.ClipLevel);
    case LaneWidth::Two:
        break;
    }
    return passesTwo(arraysOf(m), normal, m.ClipLevel);
}

} // namespace zentrova::analysis
