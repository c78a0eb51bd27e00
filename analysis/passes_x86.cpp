// Four and eight lanes on x86-64, compiled for AVX2 and AVX-512 function by
// function and chosen at run time; elsewhere both fall back to two lanes.

#include "analysis/width_passes.h"

namespace zentrova::analysis {

#if defined(__x86_64__)

namespace {

[[gnu::target("avx2,fma"), gnu::noinline]] void firstFour(EngineArrays a) {
    firstPass<4>(a);
}

[[gnu::target("avx2,fma"), gnu::noinline]] void middleFour(EngineArrays a) {
    middlePass<4>(a);
}

[[gnu::target("avx2,fma"), gnu::noinline]] void lastFour(EngineArrays a) {
    lastStagesPass<4>(a);
}

[[gnu::target("avx2,fma"), gnu::noinline]] void outputFour(EngineArrays a, BinScan<4>& scan) {
    realOutputPass<4>(a, scan);
}

[[gnu::target("avx512f,avx512vl,fma"), gnu::noinline]] void firstEight(EngineArrays a) {
    firstPass<8>(a);
}

[[gnu::target("avx512f,avx512vl,fma"), gnu::noinline]] void middleEight(EngineArrays a) {
    middlePass<8>(a);
}

[[gnu::target("avx512f,avx512vl,fma"), gnu::noinline]] void lastEight(EngineArrays a) {
    lastStagesPass<8>(a);
}

[[gnu::target("avx512f,avx512vl,fma"), gnu::noinline]] void outputEight(EngineArrays a,
                                                                        BinScan<8>& scan) {
    realOutputPass<8>(a, scan);
}

} // namespace

// The checks include the operating system's support for the wider registers.
bool fourLanesRun() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

bool eightLanesRun() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
           __builtin_cpu_supports("fma");
}

[[gnu::target("avx2,fma")]] Scaling passesFour(EngineArrays a, bool normal, double clipLevel) {
    if (a.n < 16) {
        return passesTwo(a, normal, clipLevel);
    }
    return allPasses<4>(Passes<4>{firstFour, middleFour, lastFour, outputFour}, a, normal,
                        clipLevel);
}

[[gnu::target("avx512f,avx512vl,fma")]] Scaling passesEight(EngineArrays a, bool normal,
                                                            double clipLevel) {
    if (a.n < 64) {
        return passesFour(a, normal, clipLevel);
    }
    return allPasses<8>(Passes<8>{firstEight, middleEight, lastEight, outputEight}, a, normal,
                        clipLevel);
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
