#include "measure/noise_limits.h"

#include <algorithm>
#include <cmath>

#include "measure/line_search.h"

namespace zentrova::measure {

double NoiseLimits::binNoise(const std::vector<double>& powers, double at, int guard,
                             int reach) const {
    return std::max(noiseAround(powers, at, guard, reach), leastBinNoise);
}

namespace {

// A floor read from fewer bins than this, where lines crowd, is no better than none.
constexpr int kLeastClearBins = 8;

// The floor's power a bin under a line at `at`: the median of the bins around it; where
// the floor slopes (a low-pass floor, a converter's rising noise) the bins on the lower
// side pull the median below the floor under the line, so the floor is also read
// following its slope, and near DC or half the rate as a power law of the distance from
// that end, where it rises towards the end. The highest reading stands.
double floorUnder(const std::vector<double>& powers, double at, std::vector<double>* logs) {
    double perBin = noiseAround(powers, at, 2);
    const NoiseEstimate sloped = logs ? noiseBeside(powers, *logs, at, 2, kNeighbourhood)
                                      : noiseBeside(powers, at, 2, kNeighbourhood);
    if (sloped.bins > 0) {
        perBin = std::max(perBin, sloped.mean);
    }
    const double half = static_cast<double>(powers.size() - 1);
    if (std::min(at, half - at) < kNearAnEnd) {
        const NoiseEstimate end = noiseBesideAnEnd(powers, at, 3, kCloseNeighbourhood + 2);
        if (end.bins > 0) {
            perBin = std::max(perBin, end.mean);
        }
    }
    return perBin;
}

// The bins around `at` that hold a floor (no line's own bin, left out with no power).
int clearBins(const std::vector<double>& powers, double at) {
    const auto centre = static_cast<long>(std::lround(at));
    const auto last = static_cast<long>(powers.size()) - 1;
    int clear = 0;
    for (long k = std::max(0L, centre - kNeighbourhood);
         k <= std::min(last, centre + kNeighbourhood); ++k) {
        clear += std::abs(k - centre) > 2 && powers[static_cast<std::size_t>(k)] > 0.0 ? 1 : 0;
    }
    return clear;
}

} // namespace

double NoiseLimits::lineNoise(const std::vector<double>& powers, double at,
                              const std::vector<double>* crowded, std::vector<double>* logs) const {
    double perBin = floorUnder(powers, at, logs);
    if (crowded && clearBins(*crowded, at) >= kLeastClearBins) {
        perBin = std::max(perBin, floorUnder(*crowded, at, nullptr));
    }
    return std::max(perBin / binPowerPerSample, quantisation);
}

NoiseLimits noiseLimits(int n, const state::SampleScale& scale, double peakPower) {
    NoiseLimits limits;
    limits.binPowerPerSample = 3.0 * n / 8.0;
    limits.quantisation = scale.step * scale.step / 12.0;
    limits.leastBinNoise =
        std::max(limits.quantisation * limits.binPowerPerSample, peakPower * 1e-28);
    return limits;
}

} // namespace zentrova::measure
