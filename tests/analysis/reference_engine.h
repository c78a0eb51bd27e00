#pragma once
// The engine's steps written out plainly, one element at a time in the order the
// steps give, as the yardstick for the engine's restructured loops.

#include "analysis/engine.h"
#include "state/zentrova_module1.h"

namespace zentrova::analysis::testing {

Scaling referenceEngine(state::ZentrovaModule1& m);

} // namespace zentrova::analysis::testing
