#include "measure/tone_search.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "measure/fft.h"
#include "measure/line_fit.h"
#include "measure/line_search.h"
#include "measure/measurement.h"

namespace zentrova::measure {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A tone nearer DC or half the rate than this (in bins) cannot be told from DC, or its
// two quadratures apart, over one batch.
constexpr double kEdgeBins = 0.5;
// The most a Hann window's highest bin falls below a line's level, between two bins.
constexpr double kScallopDb = 1.5;

std::string atTheEdge(bool nearDc) {
    return std::string("the strongest tone lies within half a bin of ") +
           (nearDc ? "DC" : "half the rate") + ", where one batch cannot measure it";
}

// Near DC or half the rate the Hann interpolation is pulled by the line's own image:
// there the start is the frequency whose one-tone fit leaves least, on a fine grid.
double startNearAnEdge(std::span<const double> x, double near) {
    const double n = static_cast<double>(x.size());
    const double lo = std::max(kEdgeBins, near - 1.5);
    const double hi = std::min(n / 2.0 - kEdgeBins, near + 1.5);
    double best = near;
    double least = INFINITY;
    for (double bin = lo; bin <= hi + 1e-9; bin += 0.05) {
        LineFit fit(x, {{kTwoPi * bin / n, {1}}});
        if (!fit.run(1)) {
            continue;
        }
        double energy = 0.0;
        for (double r : fit.residual()) {
            energy += r * r;
        }
        if (energy < least) {
            least = energy;
            best = bin;
        }
    }
    return best;
}

// The bin of the strongest line: the highest bin, unless another peak within the Hann
// window's scalloping of it holds a stronger line.
std::size_t strongestPeak(const std::vector<std::complex<double>>& spectrum,
                          const std::vector<double>& powers, std::size_t count) {
    std::size_t peak = 1;
    for (std::size_t k = 2; k < count / 2; ++k) {
        if (powers[k] > powers[peak]) {
            peak = k;
        }
    }
    // A tone between two bins shows up to 1.42 dB lower on its highest bin than one on a
    // bin: of the peaks within that of the highest, the strongest line is the tone.
    const double within = powers[peak] * std::pow(10.0, -kScallopDb / 10.0);
    double strongest = lineAt(spectrum, peak).amplitude;
    for (std::size_t k = 2; k + 1 < count / 2; ++k) {
        if (k != peak && powers[k] >= within && powers[k] > powers[k - 1] &&
            powers[k] >= powers[k + 1]) {
            const double a = lineAt(spectrum, k).amplitude;
            if (a > strongest) {
                strongest = a;
                peak = k;
            }
        }
    }
    return peak;
}

} // namespace

ToneFound findTone(std::span<const double> x, double mean, const state::SampleScale& scale) {
    const std::size_t count = x.size();
    const int n = static_cast<int>(count);
    // The strongest line, decided against the noise around it.
    const std::vector<std::complex<double>> spectrum = hannSpectrum(x, mean);
    const std::vector<double> powers = binPowers(spectrum);
    const std::size_t peak = strongestPeak(spectrum, powers, count);
    // A first look, a quarter below the final test: what passes is fitted, then judged
    // against the noise right beside it.
    ToneFound found;
    found.peakPower = powers[peak];
    found.ratio = detectionRatio(n);
    found.limits = noiseLimits(n, scale, powers[peak]);
    if (!(powers[peak] >
          found.ratio / 4.0 *
              found.limits.binNoise(powers, static_cast<double>(peak), 3, kNeighbourhood))) {
        throw NoTone(kNoToneReason);
    }
    found.start = lineAt(spectrum, peak).bin;
    if (peak <= 3 || peak + 3 >= count / 2) {
        found.start = startNearAnEdge(x, static_cast<double>(peak));
    }
    requireAwayFromTheEdges(found.start, n);
    return found;
}

void requireAwayFromTheEdges(double bin, int n) {
    const double half = n / 2.0;
    if (bin < kEdgeBins || bin > half - kEdgeBins) {
        throw NoTone(atTheEdge(bin < kEdgeBins));
    }
}

} // namespace zentrova::measure
