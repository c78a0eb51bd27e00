#pragma once
// The least noise a batch's bins are taken to hold, and the noise under one line read
// from the bins around it. No bin's noise is taken as less than the code step leaves,
// nor less than the transform's own rounding resolves below the strongest line.
//
// Example:
//     const NoiseLimits limits = noiseLimits(n, scale, powers[peak]);
//     const double floor = limits.binNoise(powers, bin, 3, kNeighbourhood);

#include <vector>

#include "state/sample_scale.h"

namespace zentrova::measure {

// Lines nearer DC or half the rate than this (in bins) have the floor's rise towards
// that end read with them.
inline constexpr double kNearAnEnd = 16.0;

struct NoiseLimits {
    double binPowerPerSample = 0.0; // a Hann bin's noise power per unit noise power a sample
    double quantisation = 0.0;      // the code step's noise power a sample
    double leastBinNoise = 0.0;     // the least noise power a bin is taken to hold

    // The noise power of a bin around `at`, as noiseAround reads it, never below the least.
    double binNoise(const std::vector<double>& powers, double at, int guard, int reach) const;
    // The noise power a sample under a line at `at`, from the two-bin-guarded bins around
    // it (within kNearAnEnd bins of DC or half the rate, the floor's rise towards the end
    // followed too), never below the code step's. `crowded`, where the fit's lines crowd
    // by DC or half the rate (ToneFit::floorNear), is read as well, the higher reading
    // standing.
    // `logs`, when given, keeps the logarithms of `powers` read (line_search.h).
    double lineNoise(const std::vector<double>& powers, double at,
                     const std::vector<double>* crowded = nullptr,
                     std::vector<double>* logs = nullptr) const;
};

// The limits for a batch of n samples in `scale` whose strongest bin holds `peakPower`.
NoiseLimits noiseLimits(int n, const state::SampleScale& scale, double peakPower);

} // namespace zentrova::measure
