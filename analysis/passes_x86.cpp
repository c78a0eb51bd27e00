// Four and eight lanes on x86-64, compiled for AVX2 and AVX-512 function by
// function and chosen at run time; elsewhere both fall back to two lanes.

#include "analysis/last_stages_eight.h"
#include "analysis/last_stages_four.h"
#include "analysis/width_passes.h"

namespace zentrova::analysis {

#if defined(__x86_64__)

namespace {

[[gnu::target("avx2"), gnu::noinline]] void firstFour(EngineArrays a) {
    windowAndFirstStages<4>(a);
}

[[gnu::target("avx2"), gnu::noinline]] void middleFour(EngineArrays a) {
    middleStages<4>(a, MiddleFactors{a.cosTable, a.sinTable, 1, a.cosTable, a.sinTable, 1}, a.n / 8,
                    4);
}

[[gnu::target("avx2"), gnu::noinline]] void lastFour(EngineArrays a, BinScan<4>& scan) {
    lastStagesFour(a, scan);
}

// AVX-512 VL also gives the four-lane code in the middle stages its 32 registers.
// With eight lanes the last pass takes three stages, so the middle ones stop a
// stage earlier.
[[gnu::target("avx512f,avx512vl"), gnu::noinline]] void firstEight(EngineArrays a) {
    windowAndFirstThreeStages<8>(a);
}

[[gnu::target("avx512f,avx512vl"), gnu::noinline]] void middleEight(EngineArrays a) {
    const MiddleFactors f{a.cosEveryFourth,       a.sinEveryFourth,       4,
                          a.cosEveryThirtySecond, a.sinEveryThirtySecond, 32};
    middleStages<8>(a, f, a.n / 16, 8);
}

[[gnu::target("avx512f,avx512vl"), gnu::noinline]] void lastEight(EngineArrays a,
                                                                  BinScan<8>& scan) {
    if (a.cosTable[0] == 1.0 && a.sinTable[0] == 0.0) {
        lastStagesEight<true>(a, scan);
    } else {
        lastStagesEight<false>(a, scan);
    }
}

} // namespace

// The checks include the operating system's support for the wider registers.
bool fourLanesRun() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

bool eightLanesRun() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
}

[[gnu::target("avx2")]] Scaling passesFour(EngineArrays a, bool normal, double clipLevel) {
    return allPasses<4>(Passes<4>{firstFour, middleFour, lastFour}, a, normal, clipLevel);
}

[[gnu::target("avx512f,avx512vl")]] Scaling passesEight(EngineArrays a, bool normal,
                                                        double clipLevel) {
    if (a.n < 64) {
        return passesFour(a, normal, clipLevel);
    }
    return allPasses<8>(Passes<8>{firstEight, middleEight, lastEight}, a, normal, clipLevel);
}

#else

bool fourLanesRun() {
    return false;
}

bool eightLanesRun() {
    return false;
}

Scaling passesFour(EngineArrays a, bool normal, double clipLevel) {
    return passesTwo(a, normal, clipLevel);
}

Scaling passesEight(EngineArrays a, bool normal, double clipLevel) {
    return passesTwo(a, normal, clipLevel);
}

#endif

} // namespace zentrova::analysis
