#include "analysis/engine_constants.h"

#include <bit>
#include <stdexcept>
#include <string>

#include "analysis/engine.h"

namespace zentrova::analysis {

namespace {

constexpr int kSmallestCount = 16;

} // namespace

bool engineConstantsValid(const state::ZentrovaModule1& m) {
    const int n = m.SampleCount;
    if (n < kSmallestCount || n > state::kArrayRoom || !std::has_single_bit(unsigned(n))) {
        return false;
    }
    return m.LastIndex == n - 1 && m.Rounds == std::countr_zero(unsigned(n));
}

void requireEngineConstants(const state::ZentrovaModule1& m) {
    if (!engineConstantsValid(m)) {
        throw std::invalid_argument(
            "analysis constants out of range: SampleCount " + std::to_string(m.SampleCount) +
            ", LastIndex " + std::to_string(m.LastIndex) + ", Rounds " + std::to_string(m.Rounds));
    }
}

} // namespace zentrova::analysis
