/*
 * Turns the fitted amplitudes into levels against the fundamental and, in the same walk, adds up
 * power and variance. Harmonics come first, in the plan's order, then the other lines, which are
 * sorted at the end. Both loops feed one set of sums, so the strongest reading is picked across
 * harmonics and other lines together.
 */
#include "measure/line_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "measure/level_figure.h"

namespace zentrova::measure {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

} // namespace

LineSums readLines(Measurement& r, ToneFit& tone, const NoiseLimits& limits,
                   const ToneLevel& fundamental) {
    const int n = tone.samples();
    const LineFit& fit = tone.fit();
    const FitPlan& plan = tone.plan;
    const std::vector<double>& restPowers = tone.residual().powers;
    const double a1 = fundamental.a;
    const double u1 = fundamental.u;
    const auto hzOf = [&](double b) -> std::optional<double> {
        if (!r.rateHz) {
            return std::nullopt;
        }
        return b * *r.rateHz / n;
    };

    LineSums sums;
    sums.strongestBound = fundamental.floor;
    // Index 0 of family 0 is the tone itself. The index moves on only at fitted places, so places
    // and fitted orders must run in the same order: with 2 and 4 fitted but not 3, order 4 reads
    // index 2.
    std::size_t j = 1;
    for (const HarmonicPlace& place : plan.places) {
        Harmonic h;
        h.order = place.order;
        h.bin = place.bin;
        h.hz = hzOf(place.bin);
        const bool fitted =
            std::find(plan.fitted.begin(), plan.fitted.end(), place.order) != plan.fitted.end();
        if (!fitted) {
            h.dbc = Figure::unmeasurable();
        } else {
            const double a = fit.amplitude(0, j);
            const double uq =
                std::sqrt(fit.amplitudeVariance(0, j) * limits.lineNoise(restPowers, place.bin,
                                                                         tone.floorNear(place.bin),
                                                                         &tone.residual().logs));
            ++j;
            h.dbc = levelAgainst(a, uq, a1, u1);
            // Noise in the two quadratures adds 2 uq^2 to a squared amplitude on average. With a =
            // 3 and uq = 1, p is 7 and the variance grows by 28 + 4 = 32. A negative p still
            // enters the sum, which keeps it unbiased.
            const double p = a * a - 2.0 * uq * uq;
            sums.harmonicPower += p;
            sums.harmonicVariance += 4.0 * std::max(p, 0.0) * uq * uq + 4.0 * uq * uq * uq * uq;
            if (h.dbc.bound == Bound::Reading) {
                const double unbiased = std::sqrt(p);
                if (unbiased > sums.strongest) {
                    sums.strongest = unbiased;
                    sums.strongestU = uq;
                }
            } else {
                sums.strongestBound = std::max(sums.strongestBound, a + kBoundSigmas * uq);
            }
        }
        r.harmonics.push_back(h);
    }
    for (std::size_t i = 0; i < tone.otherOmegas.size(); ++i) {
        OtherLine o;
        o.bin = foldedBin(tone.otherOmegas[i] * n / kTwoPi, n);
        o.hz = hzOf(o.bin);
        // Family 0 is the tone, so other line i is family i + 1, with a single order.
        const double a = fit.amplitude(i + 1, 0);
        const double uq = std::sqrt(
            fit.amplitudeVariance(i + 1, 0) *
            limits.lineNoise(restPowers, o.bin, tone.floorNear(o.bin), &tone.residual().logs));
        o.dbc = levelAgainst(a, uq, a1, u1);
        const double p = std::max(a * a - 2.0 * uq * uq, 0.0);
        // Half the squared amplitude is a sine's mean power, hence the variance's quarter. This
        // comes before the noise check, so a line dropped from the list still counts here.
        sums.otherPower += p / 2.0;
        sums.otherVariance += (4.0 * p * uq * uq + 4.0 * uq * uq * uq * uq) / 4.0;
        if (o.dbc.bound != Bound::Reading) {
            continue; // fitted, but it lies in the noise after all
        }
        if (std::sqrt(p) > sums.strongest) {
            sums.strongest = std::sqrt(p);
            sums.strongestU = uq;
        }
        r.otherLines.push_back(o);
    }
    std::sort(r.otherLines.begin(), r.otherLines.end(),
              [](const OtherLine& a, const OtherLine& b) { return a.dbc.value > b.dbc.value; });
    return sums;
}

} // namespace zentrova::measure
