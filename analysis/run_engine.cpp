#include "analysis/engine.h"
#include "analysis/engine_constants.h"
#include "analysis/fast_transform.h"

namespace zentrova::analysis {

Scaling runEngine(core::ZentrovaModule1& m) {
    requireEngineConstants(m);
    runFastTransform(m, widestLaneWidth());
    return scaleMagnitudes(m);
}

} // namespace zentrova::analysis
