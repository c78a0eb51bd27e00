#include "analysis/last_stages_two.h"
#include "analysis/width_passes.h"

namespace zentrova::analysis {

namespace {

[[gnu::noinline]] void firstTwo(EngineArrays a) {
    windowAndFirstStages<2>(a);
}

[[gnu::noinline]] void middleTwo(EngineArrays a) {
    middleStages<2>(a, MiddleFactors{a.cosTable, a.sinTable, 1, a.cosTable, a.sinTable, 1}, a.n / 8,
                    4);
}

[[gnu::noinline]] void lastTwo(EngineArrays a, BinScan<2>& scan) {
    lastStagesTwo(a, scan);
}

} // namespace

Scaling passesTwo(EngineArrays a, bool normal, double clipLevel) {
    return allPasses<2>(Passes<2>{firstTwo, middleTwo, lastTwo}, a, normal, clipLevel);
}

} // namespace zentrova::analysis
