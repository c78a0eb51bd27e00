#include "measure/batch_noise.h"

#include <algorithm>

namespace zentrova::measure {

BatchNoise noiseLeft(ToneFit& tone) {
    const std::size_t count = tone.x.size();
    const int n = tone.samples();
    const FitResidual& rest = tone.residual();
    BatchNoise noise;
    noise.dof =
        std::max(1, n - tone.fit().parameters() - static_cast<int>(tone.otherOmegas.size()) - 1);
    noise.power = tone.leftEnergy() / noise.dof;
    // Coloured noise is averaged over fewer independent bins than white noise of the same
    // power: its power is known less well, by this factor on the variance (1 when white).
    constexpr std::size_t kBlock = 16;
    double sum = 0.0;
    double squares = 0.0;
    std::size_t blocks = 0;
    for (std::size_t start = 1; start + kBlock <= count / 2; start += kBlock, ++blocks) {
        double block = 0.0;
        for (std::size_t k = start; k < start + kBlock; ++k) {
            block += rest.powers[k];
        }
        sum += block;
        squares += block * block;
    }
    if (sum > 0.0 && blocks > 0) {
        noise.colour = std::max(1.0, static_cast<double>(blocks) * squares / (sum * sum));
    }
    return noise;
}

} // namespace zentrova::measure
