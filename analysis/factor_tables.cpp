#include <cmath>
#include <stdexcept>
#include <string>

#include "analysis/engine.h"

namespace zentrova::analysis {

void buildFactorTables(state::ZentrovaModule1& m) {
    const int n = m.SampleCount;
    if (n < 1 || n > state::kArrayRoom) {
        throw std::invalid_argument("factor tables: SampleCount " + std::to_string(n) +
                                    " outside 1.." + std::to_string(state::kArrayRoom));
    }
    for (int k = 0; k <= n; ++k) {
        const double angle = k * m.TwoPi / n;
        m.CosTable[k] = std::cos(angle);
        m.SinTable[k] = std::sin(angle);
    }
}

} // namespace zentrova::analysis
