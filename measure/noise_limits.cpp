#include "measure/noise_limits.h"

#include <algorithm>

#include "measure/line_search.h"

namespace zentrova::measure {

double NoiseLimits::binNoise(const std::vector<double>& powers, double at, int guard,
                             int reach) const {
    return std::max(noiseAround(powers, at, guard, reach), leastBinNoise);
}

double NoiseLimits::lineNoise(const std::vector<double>& powers, double at) const {
    return std::max(noiseAround(powers, at, 2) / binPowerPerSample, quantisation);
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
