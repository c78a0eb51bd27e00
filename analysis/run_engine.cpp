#include "analysis/engine.h"
#include "analysis/engine_constants.h"
#include "analysis/fast_engine.h"

namespace zentrova::analysis {

Scaling runEngine(state::ZentrovaModule1& m) {
    requireEngineConstants(m);
    return runFastEngine(m, widestLaneWidth());
}

} // namespace zentrova::analysis
