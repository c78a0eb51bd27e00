#include "measure/fft.h"

#include "dsp/hann_transform.h"

namespace zentrova::measure {

std::vector<std::complex<double>> hannSpectrum(std::span<const double> x, double offset) {
    const std::size_t n = x.size();
    std::vector<std::complex<double>> spectrum(n);
    dsp::hannTransformOf(static_cast<int>(n)).run(x.data(), offset, spectrum.data());
    for (std::size_t k = 1; k < n / 2; ++k) {
        spectrum[n - k] = std::conj(spectrum[k]);
    }
    return spectrum;
}

std::vector<double> binPowers(const std::vector<std::complex<double>>& spectrum) {
    std::vector<double> powers(spectrum.size() / 2 + 1);
    for (std::size_t k = 0; k < powers.size(); ++k) {
        powers[k] = std::norm(spectrum[k]);
    }
    return powers;
}

} // namespace zentrova::measure
