#pragma once
// Finding lines in a Hann-windowed spectrum, decided against the noise around each
// line rather than across the whole band, so that coloured noise (low-pass noise, a
// sloping floor) is not taken for a tone and a small tone in a quiet stretch is not
// missed.
//
// The noise around bin k is the median of the bins within kNeighbourhood of it, less
// the `guard` bins either side of k and any bin of no power (one left out), over ln 2 (a bin of
// noise has an exponentially distributed power, whose median is ln 2 times its mean). A line is
// taken when its bin stands above that mean by the factor detectionRatio(N): noise alone passes it
// in about one batch in kFalseAlarms over the whole band.

#include <complex>
#include <vector>

namespace zentrova::measure {

inline constexpr int kNeighbourhood = 24;
// The close neighbourhood a found tone is finally judged against, once the fit has taken
// it out: near enough that a sloping or coloured floor is the same on both sides.
inline constexpr int kCloseNeighbourhood = 8;
inline constexpr double kFalseAlarms = 1000.0;

struct SpectralLine {
    double bin = 0.0;       // fractional bins from DC
    double amplitude = 0.0; // peak, in the samples' units
};

// The mean noise power of a bin around `bin`, from the powers of bins 0..N/2: the bins
// within `reach` of it, less the `guard` bins either side.
double noiseAround(const std::vector<double>& powers, double bin, int guard,
                   int reach = kNeighbourhood);

// The mean noise power at `bin` from the bins within `reach` of it (less `guard` either
// side), following the floor's slope: a straight line through the logarithms of their
// powers, taken at `bin`. Beside DC, where only one side has bins and a low-pass floor
// rises towards DC, the slope carries the floor up to the line.
struct NoiseEstimate {
    double mean = 0.0;
    int bins = 0; // how many bins it rests on
};
NoiseEstimate noiseBeside(const std::vector<double>& powers, double bin, int guard, int reach);
// The same, for many looks at one spectrum: `logs` (as long as `powers`, NaN where not yet
// known) keeps the logarithms of the powers from one look to the next.
NoiseEstimate noiseBeside(const std::vector<double>& powers, std::vector<double>& logs, double bin,
                          int guard, int reach);
// Near DC or half the rate, the floor read as a power law of the distance from that end
// (red noise rising towards DC, blue noise towards half the rate), which a straight line
// in the bins' logarithms would read too low right at the end.
NoiseEstimate noiseBesideAnEnd(const std::vector<double>& powers, double bin, int guard, int reach);

// The factor a line's bin must stand above a noise mean taken from `bins` bins by
// noiseBeside, for noise alone to pass it in one batch of kFalseAlarms over the whole
// band: the tail of the ratio of one bin to an estimate from few bins is longer than a
// bin's own, so the fewer the bins, the higher the factor.
double detectionRatioBeside(int samples, int bins, double falseAlarms = kFalseAlarms);

// The factor a line's bin must stand above the noise's mean.
double detectionRatio(int samples);

// The line on bin k of a Hann spectrum of bins 0 .. N/2 (k a local peak): the bin offset from the ratio
// of the peak to its larger neighbour, the amplitude corrected for where the line falls
// between bins. Both are exact for a lone tone away from DC and half the rate.
SpectralLine lineAt(const std::vector<std::complex<double>>& spectrum, std::size_t k);

// The peak amplitude of a line whose bin holds `power` (a Hann spectrum of N samples).
double amplitudeOfPower(double power, int samples);

} // namespace zentrova::measure
