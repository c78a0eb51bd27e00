#pragma once
// The double-precision spectra the measurements read their lines from. The analysis
// engine works for the plots in single precision and the spec's own magnitude; what is
// measured needs the full dynamic range of 24-bit and floating-point sources, and the
// Hann window whose leakage is small and known.
//
// Example:
//     const std::vector<std::complex<double>> s = hannSpectrum(samples, mean);
//     const double amplitude = 4.0 * std::abs(s[k]) / samples.size(); // a tone on bin k

#include <complex>
#include <span>
#include <vector>

namespace zentrova::measure {

// The transform of `x` less `offset`, under a Hann window (dsp/hann_transform.h): bins 0
// to N/2 (those above are their mirror). A tone of amplitude A lying on a bin gives
// |X| = A N / 4 there; white noise of power p gives bins of mean power p 3N/8.
std::vector<std::complex<double>> hannSpectrum(std::span<const double> x, double offset);

// The powers |X(k)|^2 of a Hann spectrum's bins 0..N/2.
std::vector<double> binPowers(const std::vector<std::complex<double>>& spectrum);

} // namespace zentrova::measure
