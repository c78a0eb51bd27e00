#include "measure/ratio_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "measure/level_figure.h"

namespace zentrova::measure {

void readRatios(Measurement& r, const LineSums& sums, const ToneLevel& fundamental,
                const BatchNoise& noise, double quantisation) {
    const double a1 = fundamental.a;
    const double harmonicPower = sums.harmonicPower;
    const double signalPower = a1 * a1 / 2.0;
    const double relU1 = fundamental.u / a1;
    const double uThd = std::sqrt(sums.harmonicVariance);
    if (harmonicPower > kReadable * uThd) {
        const double rel = std::hypot(uThd / harmonicPower, 2.0 * relU1);
        r.thdDb = Figure::reading(10.0 * std::log10(harmonicPower / (a1 * a1)),
                                  10.0 / std::numbers::ln10 * rel);
        const double percent = 100.0 * std::sqrt(harmonicPower) / a1;
        r.thdPercent = Figure::reading(percent, percent * rel / 2.0);
    } else {
        const double bound = std::max(harmonicPower, 0.0) + kBoundSigmas * uThd;
        r.thdDb = Figure::below(10.0 * std::log10(bound / (a1 * a1)));
        r.thdPercent = Figure::below(100.0 * std::sqrt(bound) / a1);
    }

    // Lines that are no harmonic count as noise, as do harmonics in the noise.
    const double noisePower = noise.power;
    const double all = noisePower + sums.otherPower;
    const double distortion = std::max(harmonicPower, 0.0) / 2.0;
    const double relNoise = std::hypot(std::sqrt(2.0 / noise.dof * noise.colour) * noisePower,
                                       std::sqrt(sums.otherVariance)) /
                            all;
    const double relDistortion = std::sqrt(sums.harmonicVariance) / 2.0;
    // Noise far below what the code step leaves means the samples happen to fall on
    // the fitted lines: the batch cannot say how much lower it is.
    const double least = quantisation / 4.0;
    const auto ratioFigure = [&](double power, double powerU) {
        if (power < least) {
            return Figure::above(10.0 * std::log10(signalPower / least));
        }
        return Figure::reading(10.0 * std::log10(signalPower / power),
                               10.0 / std::numbers::ln10 * std::hypot(powerU / power, 2.0 * relU1));
    };
    r.snrDb = ratioFigure(all, relNoise * all);
    r.sinadDb = ratioFigure(all + distortion, std::hypot(relNoise * all, relDistortion));
    r.enobBits = enobOfSinad(r.sinadDb);
    const double nad = std::max(all + distortion, least);
    r.enobFullScaleBits = r.sinadDb;
    r.enobFullScaleBits.value = std::log2(r.scale.fullScaleRange() / std::sqrt(12.0 * nad));
    if (r.enobFullScaleBits.u) {
        r.enobFullScaleBits.u = *r.enobFullScaleBits.u / 6.02;
    }

    // A line in the noise may be stronger than the strongest that reads: then the
    // batch bounds SFDR only.
    const double strongest = sums.strongest;
    if (strongest > 0.0 && strongest >= sums.strongestBound) {
        r.sfdrDb = Figure::reading(decibels(a1 / strongest),
                                   kDbPerNeper * std::hypot(sums.strongestU / strongest, relU1));
    } else {
        r.sfdrDb = Figure::above(decibels(a1 / sums.strongestBound));
    }
}

void ratiosCannotBeMeasured(Measurement& r) {
    r.thdDb = r.thdPercent = r.snrDb = r.sinadDb = r.sfdrDb = r.enobBits = r.enobFullScaleBits =
        Figure::unmeasurable();
}

} // namespace zentrova::measure
