#include "measure/noise_limits.h"

#include <algorithm>

#include "measure/line_search.h"

namespace zentrova::measure {

double NoiseLimits::binNoise(const std::vector<double>& powers, double at, int guard,
                             int reach) const {
    return std::max(noiseAround(powers, at, guard, reach), leastBinNoise);
}

double NoiseLimits::lineNoise(const std::vector<double>& powers, double at) const {
    double perBin = noiseAround(powers, at, 2);
    // Near DC or half the rate a floor that rises towards the end (a low-pass floor
    // towards DC) is read too low by the bins around the line, most of which lie further
    // from the end: there the floor is also read as a power law of the distance from the
    // end, and the higher reading stands.
    const double half = static_cast<double>(powers.size() - 1);
    if (std::min(at, half - at) < kNearAnEnd) {
        const NoiseEstimate end = noiseBesideAnEnd(powers, at, 3, kCloseNeighbourhood + 2);
        if (end.bins > 0) {
            perBin = std::max(perBin, end.mean);
        }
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
