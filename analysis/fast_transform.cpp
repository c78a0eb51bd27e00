#include "analysis/fast_transform.h"

#include "analysis/engine_passes.h"

namespace zentrova::analysis {

namespace {

EngineArrays arraysOf(core::ZentrovaModule1& m) {
    return EngineArrays{&m.Samples[1], &m.CosTable[0],  &m.SinTable[0], &m.Re[1],
                        &m.Im[1],      &m.Magnitude[1], m.SampleCount};
}

void transformTwo(EngineArrays a) {
    transformPasses<2>(a);
}

void rangeTwo(const double* values, int count, double& lo, double& hi) {
    rangePass<2>(values, count, lo, hi);
}

#if defined(__x86_64__)
constexpr bool kFourLanesBuilt = true;

[[gnu::target("avx2")]] void transformFour(EngineArrays a) {
    transformPasses<4>(a);
}

[[gnu::target("avx2")]] void rangeFour(const double* values, int count, double& lo, double& hi) {
    rangePass<4>(values, count, lo, hi);
}

bool fourLanesRun() {
    return __builtin_cpu_supports("avx2");
}
#else
constexpr bool kFourLanesBuilt = false;

void transformFour(EngineArrays a) {
    transformPasses<2>(a);
}

void rangeFour(const double* values, int count, double& lo, double& hi) {
    rangePass<2>(values, count, lo, hi);
}

bool fourLanesRun() {
    return false;
}
#endif

} // namespace

bool laneWidthAvailable(LaneWidth width) {
    static const bool four = kFourLanesBuilt && fourLanesRun();
    return width == LaneWidth::Two || four;
}

LaneWidth widestLaneWidth() {
    return laneWidthAvailable(LaneWidth::Four) ? LaneWidth::Four : LaneWidth::Two;
}

void runFastTransform(core::ZentrovaModule1& m, LaneWidth width) {
    if (width == LaneWidth::Four) {
        transformFour(arraysOf(m));
    } else {
        transformTwo(arraysOf(m));
    }
}

void findRange(const double* values, int count, double& lo, double& hi, LaneWidth width) {
    if (width == LaneWidth::Four) {
        rangeFour(values, count, lo, hi);
    } else {
        rangeTwo(values, count, lo, hi);
    }
}

} // namespace zentrova::analysis
