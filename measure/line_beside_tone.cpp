#include "measure/line_beside_tone.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "measure/hz_or_bin.h"
#include "measure/line_rounds.h"
#include "measure/line_search.h"
#include "measure/measurement.h"

namespace zentrova::measure {
namespace {

// A line beside the tone weaker than this (in power, -120 dBc) is too weak to move a
// figure, and weaker than what the fit's own settling leaves.
constexpr double kLeastLineBesideTone = 1e-12;

} // namespace

void requireNoLineBesideTheTone(ToneFit& tone, double leastBinNoise, std::optional<double> rateHz) {
    const int n = tone.samples();
    const double toneBin = tone.toneBin();
    bool harmonicBeside = false;
    for (const HarmonicPlace& h : planHarmonics(toneBin, n)) {
        harmonicBeside = harmonicBeside || std::abs(h.bin - toneBin) < 3.0;
    }
    const FitResidual& rest = tone.residual();
    const std::vector<double>& restPowers = rest.powers;
    const auto centre = static_cast<std::size_t>(std::lround(toneBin));
    std::size_t most = centre;
    for (std::size_t k = centre >= 2 ? centre - 2 : 1; k <= centre + 2 && k + 1 < restPowers.size();
         ++k) {
        if (restPowers[k] > restPowers[most]) {
            most = k;
        }
    }
    const NoiseEstimate around = noiseBeside(restPowers, toneBin, 3, kCloseNeighbourhood + 2);
    // Below this, what is left beside the tone is the fit's own settling (its frequency
    // is kept to 1e-7 bins), and could move no figure.
    const double toneBinPower = std::pow(tone.fit().amplitude(0, 0) * n / 4.0, 2);
    const double settling = toneBinPower * kLeastLineBesideTone;
    if (!harmonicBeside && around.bins > 0 && restPowers[most] > settling &&
        restPowers[most] > detectionRatioBeside(n, around.bins, kOtherLineFalseAlarms) *
                               std::max(around.mean, leastBinNoise)) {
        throw NoTone("a second line lies within a bin of the tone, near " +
                     hzOrBin(lineAt(rest.spectrum, most).bin, rateHz, n) +
                     ": one batch cannot tell the two apart");
    }
}

} // namespace zentrova::measure
