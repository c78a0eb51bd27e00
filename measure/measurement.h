#pragma once
// The measurements of a batch's strongest tone, as ADC test practice takes them: a
// coarse peak from a Hann-windowed spectrum, interpolated between bins, then a
// least-squares fit of DC, the fundamental and its harmonics 2 to 9 in which the
// frequency is refined too (a multi-harmonic four-parameter sine fit). What the fit
// leaves is the noise.
//
// Levels are relative to full scale: 0 dBFS is a sine of 127.5 counts peak around the
// mid value. A figure the batch cannot resolve is given as a bound rather than as a
// reading: a line within a few standard errors of the noise (never taken as less than
// the 8-bit quantisation noise) as "below", and SNR, SINAD and ENOB as "above" when
// the fit leaves far less than quantisation does (the samples fall on the fitted lines).
//
// Example:
//     const Measurement m = measureBatch(samples, 20000.0);
//     if (m.thdDb.bound == Bound::Below) { /* THD is under m.thdDb.value */ }

#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace zentrova::measure {

inline constexpr double kFullScalePeak = 127.5;
inline constexpr int kHighestHarmonic = 9;

// Whether a figure is a reading or a bound that the batch cannot resolve past.
enum class Bound {
    Reading, // the value is the figure
    Below,   // the figure is below the value
    Above,   // the figure is above the value
};

struct Figure {
    double value = 0.0;
    Bound bound = Bound::Reading;
};

struct Harmonic {
    int order = 0;
    double bin = 0.0;         // folded back below half the rate, in fractional bins from DC
    std::optional<double> hz; // empty when the rate is unknown
    // Relative to the fundamental. Empty when the harmonic folds to within a bin of DC,
    // of half the rate, of the fundamental or of a lower harmonic: it cannot be told
    // apart there, and its power stays in the noise.
    std::optional<Figure> dbc;
};

struct Measurement {
    int samples = 0;
    std::optional<double> rateHz;
    double fundamentalBin = 0.0; // fractional bins from DC
    std::optional<double> fundamentalHz;
    double fundamentalDbfs = 0.0;
    double dc = 0.0; // counts
    Figure thdDb;    // harmonics 2 to 9 against the fundamental
    Figure thdPercent;
    Figure snrDb;                    // everything but DC, the fundamental and its harmonics
    Figure sinadDb;                  // everything but DC
    Figure sfdrDb;                   // the fundamental over the strongest other line
    Figure enobBits;                 // (SINAD - 1.76 dB) / 6.02
    double floorDbc = 0.0;           // the weakest line the batch resolves, against the fundamental
    std::vector<Harmonic> harmonics; // orders 2 to 9
};

// There is no tone in the batch that stands above what it resolves (a flat batch, or
// noise alone).
struct NoTone : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Measures the batch (sample values in counts, 0 to 255 for 8-bit samples) taken at
// `rateHz` samples per second, or at an unknown rate. The count of samples must be a
// power of two from 64 to 65536 (std::invalid_argument otherwise). Throws NoTone when
// there is nothing to measure.
Measurement measureBatch(std::span<const double> samples, std::optional<double> rateHz);

} // namespace zentrova::measure
