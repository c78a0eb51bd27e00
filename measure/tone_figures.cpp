#include "measure/tone_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "measure/level_figure.h"
#include "measure/line_search.h"

namespace zentrova::measure {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

} // namespace

ToneLevel readTone(Measurement& r, ToneFit& tone, double bin, const ToneFound& found) {
    const int n = tone.samples();
    const double half = n / 2.0;
    const LineFit& fit = tone.fit();
    const std::vector<double>& restPowers = tone.residual().powers;
    const NoiseLimits& limits = found.limits;
    ToneLevel level;
    level.a = fit.amplitude(0, 0);
    const double a1 = level.a;
    const double noise1 =
        limits.lineNoise(restPowers, bin, tone.floorNear(bin), &tone.residual().logs);
    level.u = std::sqrt(fit.amplitudeVariance(0, 0) * noise1);
    const double u1 = level.u;
    const double uBin = std::sqrt(fit.omegaVariance(0) * noise1) * n / kTwoPi;
    r.fundamentalBin = Figure::reading(bin, uBin);
    if (r.rateHz) {
        r.fundamentalHz = Figure::reading(bin * *r.rateHz / n, uBin * *r.rateHz / n);
    }
    r.fundamentalDbfs =
        Figure::reading(decibels(a1 / r.scale.fullScalePeak), kDbPerNeper * u1 / a1);
    level.floor = amplitudeOfPower(
        found.ratio * limits.binNoise(restPowers, half / 2.0, 0, kNeighbourhood), n);
    r.floorDbc = decibels(std::max(level.floor, 1e-300) / a1);
    return level;
}

void readDc(Measurement& r, ToneFit& tone, const NoiseLimits& limits, double noisePower,
            bool foldsOntoDc) {
    const LineFit& fit = tone.fit();
    const std::vector<double>& restPowers = tone.residual().powers;
    // The noise at DC from the bins right beside it, where a low-pass floor is highest;
    // never less than the batch's noise as a whole, since a tone fitted next to DC takes
    // the floor right beside DC with it.
    double noiseDc =
        std::max({noiseAround(restPowers, 1.0, 0, kCloseNeighbourhood) / limits.binPowerPerSample,
                  limits.quantisation, noisePower});
    // And the floor with the tone alone taken out: lines the fit takes out beside DC (a
    // harmonic folded there, a tone next to it) take the floor there with them.
    if (const std::vector<double>* crowded = tone.floorNear(0.0)) {
        noiseDc = std::max(noiseDc, noiseAround(*crowded, 1.0, 0, kCloseNeighbourhood) /
                                        limits.binPowerPerSample);
    }
    r.dc = foldsOntoDc ? Figure::unmeasurable()
                       : Figure::reading(fit.dc(), std::sqrt(fit.dcVariance() * noiseDc));
}

} // namespace zentrova::measure
