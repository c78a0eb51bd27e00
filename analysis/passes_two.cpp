#include "analysis/width_passes.h"

namespace zentrova::analysis {

namespace {

[[gnu::noinline]] void firstTwo(EngineArrays a) {
    firstPass<2>(a);
}

[[gnu::noinline]] void middleTwo(EngineArrays a) {
    middlePass<2>(a);
}

[[gnu::noinline]] void lastTwo(EngineArrays a) {
    lastStagesPass<2>(a);
}

[[gnu::noinline]] void outputTwo(EngineArrays a, BinScan<2>& scan) {
    realOutputPass<2>(a, scan);
}

} // namespace

Scaling passesTwo(EngineArrays a, bool normal, double clipLevel) {
    return allPasses<2>(Passes<2>{firstTwo, middleTwo, lastTwo, outputTwo}, a, normal, clipLevel);
}

} // namespace zentrova::analysis
