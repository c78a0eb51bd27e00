#include "measure/tone_against_floor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "measure/line_search.h"
#include "measure/measurement.h"

namespace zentrova::measure {
namespace {

// Lines within kEndBins of DC or half the rate stand clearer of the floor read beside
// them than lines elsewhere: within a bin, less than a cycle in the batch, kEndMargin
// squared (in power), and less so the further off.
constexpr double kEndBins = 8.0;
constexpr double kEndMargin = 8.0;

} // namespace

void requireToneAboveTheFloor(ToneFit& tone, double bin, const ToneFound& found) {
    const int n = tone.samples();
    const double half = n / 2.0;
    const std::vector<double>& restPowers = tone.residual().powers;
    // The tone taken out, the Hann spectrum's peak must stand above the noise beside it,
    // the floor's slope followed: windowed both, so that neither gathers a low-pass
    // floor's leakage the other does not. The bins nearest the tone are left out: a
    // fitted tone takes some of the floor right beside it with it. Beside DC, where a
    // low-pass floor rises steeply and harmonics fitted there would take it with them,
    // the floor is also read with the tone alone taken out (lines left in it are passed
    // over); the higher reading stands.
    NoiseEstimate beside = noiseBeside(restPowers, bin, 3, kCloseNeighbourhood + 2);
    double threshold = detectionRatioBeside(n, beside.bins) * beside.mean;
    if (bin < 2.0 * kCloseNeighbourhood && !tone.toneAlone().empty()) {
        const NoiseEstimate floor = noiseBeside(tone.toneAlone(), bin, 3, kCloseNeighbourhood + 2);
        threshold = std::max(threshold, detectionRatioBeside(n, floor.bins) * floor.mean);
    }
    if (bin < 2.0 * kCloseNeighbourhood || bin > half - 2.0 * kCloseNeighbourhood) {
        const NoiseEstimate end = noiseBesideAnEnd(restPowers, bin, 3, kCloseNeighbourhood + 2);
        if (end.bins > 0) {
            threshold = std::max(threshold, detectionRatioBeside(n, end.bins) * end.mean);
        }
    }
    // Within a few bins of either end, a batch holds too few cycles for its floor to be
    // read where the line is (it is read from further off, on one side): a line there
    // must stand that much clearer of it.
    const double fromAnEnd = std::min(bin, half - bin);
    if (fromAnEnd < kEndBins) {
        // kEndMargin squared within a bin, falling to none at kEndBins: a line at one
        // cycle in the batch stands 18 dB clearer, at four cycles 10 dB, at eight none.
        const double past = std::clamp((fromAnEnd - 1.0) / (kEndBins - 1.0), 0.0, 1.0);
        threshold *= std::pow(kEndMargin, 2.0 * (1.0 - past));
    }
    if (!(found.peakPower > std::max(threshold, found.ratio * found.limits.leastBinNoise))) {
        throw NoTone(kNoToneReason);
    }
}

} // namespace zentrova::measure
