#include "measure/level_figure.h"

namespace zentrova::measure {

Figure levelAgainst(double a, double uq, double a1, double u1) {
    if (a > kReadable * uq) {
        // A fitted amplitude carries the noise of its two quadratures: take it off.
        const double unbiased = std::sqrt(a * a - 2.0 * uq * uq);
        return Figure::reading(decibels(unbiased / a1),
                               kDbPerNeper * std::hypot(uq / unbiased, u1 / a1));
    }
    return Figure::below(decibels((a + kBoundSigmas * uq) / a1));
}

} // namespace zentrova::measure
