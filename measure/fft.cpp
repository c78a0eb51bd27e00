/*
 * Takes samples to a Hann spectrum and that spectrum to bin powers.
 */
#include "measure/fft.h"

#include "dsp/hann_transform.h"

namespace zentrova::measure {

std::vector<std::complex<double>> hannSpectrum(std::span<const double> x, double offset) {
    dsp::HannTransform& transform = dsp::hannTransformOf(static_cast<int>(x.size()));
    // Sized beforehand, because run gets only a bare pointer to write through.
    std::vector<std::complex<double>> spectrum(static_cast<std::size_t>(transform.bins()));
    transform.run(x.data(), offset, spectrum.data());
    return spectrum;
}

std::vector<double> binPowers(const std::vector<std::complex<double>>& spectrum) {
    std::vector<double> powers(spectrum.size());
    for (std::size_t k = 0; k < powers.size(); ++k) {
        // std::norm is the squared magnitude: 3+4i gives 25, not 5.
        powers[k] = std::norm(spectrum[k]);
    }
    return powers;
}

} // namespace zentrova::measure
