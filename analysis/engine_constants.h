#pragma once
// Checks that the engine's constants keep every index inside the shared arrays.

#include "state/zentrova_module1.h"

namespace zentrova::analysis {

// Throws std::invalid_argument unless engineConstantsValid(m).
void requireEngineConstants(const state::ZentrovaModule1& m);

} // namespace zentrova::analysis
