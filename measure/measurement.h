#pragma once
// The measurements of a batch's strongest tone, as ADC test practice takes them: the
// tone found against the noise around it, its frequency from a Hann-windowed spectrum,
// then a least-squares fit of DC, the tone with its harmonics 2 to 9, and the other
// lines that stand out of the noise, in which every frequency is refined too (a
// multi-harmonic four-parameter sine fit). What the fit leaves is the noise.
//
// Every figure is a reading with its standard uncertainty, worked out from the batch's
// own noise around the lines it rests on; a bound where the figure lies in the noise;
// or "cannot be measured" where the batch cannot tell it: when a harmonic folds onto DC,
// half the rate, the fundamental or another harmonic, or another line lies too close to
// it. The reasons are in `notes`, in plain sentences.
//
// Levels are relative to the source's full scale (state::SampleScale): 0 dBFS is a sine
// of 127.5 counts peak for the unit's 8-bit samples, of 2^(bits-1) for a WAV file's
// integers, of 1.0 for floating-point samples.
//
// Example:
//     const Measurement m = measureBatch(samples, 20000.0);
//     if (m.thdDb.bound == Bound::Reading) { /* m.thdDb.value ± *m.thdDb.u dB */ }

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "measure/harmonic_plan.h"
#include "state/sample_scale.h"

namespace zentrova::measure {

// What a figure is.
enum class Bound {
    Reading,      // the value is the figure, within its uncertainty u
    Below,        // the figure lies in the noise, below the value
    Above,        // the figure is above the value, which is all the batch resolves
    Unmeasurable, // the batch cannot tell it at this frequency (see the notes)
};

struct Figure {
    double value = 0.0;
    Bound bound = Bound::Reading;
    // The standard uncertainty of a reading, in the figure's own unit.
    std::optional<double> u;

    static Figure reading(double value, double u) { return {value, Bound::Reading, u}; }
    static Figure below(double value) { return {value, Bound::Below, std::nullopt}; }
    static Figure above(double value) { return {value, Bound::Above, std::nullopt}; }
    static Figure unmeasurable() { return {0.0, Bound::Unmeasurable, std::nullopt}; }
    bool measurable() const { return bound != Bound::Unmeasurable; }
};

struct Harmonic {
    int order = 0;
    double bin = 0.0;         // folded back below half the rate, in fractional bins from DC
    std::optional<double> hz; // empty when the rate is unknown
    Figure dbc;               // relative to the fundamental
};

// A line that is no harmonic of the tone (a second tone, a spur), fitted with it.
struct OtherLine {
    double bin = 0.0;
    std::optional<double> hz;
    Figure dbc;
};

struct Measurement {
    int samples = 0;
    std::optional<double> rateHz;
    state::SampleScale scale;
    Figure fundamentalBin; // fractional bins from DC
    std::optional<Figure> fundamentalHz;
    Figure fundamentalDbfs;
    Figure dc;    // in the samples' units
    Figure thdDb; // harmonics 2 to 9 against the fundamental
    Figure thdPercent;
    Figure snrDb;             // everything but DC, the fundamental and its harmonics
    Figure sinadDb;           // everything but DC
    Figure sfdrDb;            // the fundamental over the strongest other line
    Figure enobBits;          // from SINAD, referred to the tone: (SINAD - 1.76 dB) / 6.02
    Figure enobFullScaleBits; // IEEE Std 1241: log2(full-scale range / (rms noise and distortion x
                              // sqrt 12))
    double floorDbc = 0.0;    // the weakest line the batch would find, against the fundamental
    std::vector<Harmonic> harmonics;   // orders 2 to 9
    std::vector<OtherLine> otherLines; // strongest first
    bool clipped = false;              // a sample lies on the source's lowest or highest code
    std::vector<std::string> notes;
};

// Why a batch with nothing but noise (or nothing at all) has nothing to measure.
inline constexpr const char* kNoToneReason =
    "no tone stands above the noise around it in this batch";

// Why a batch holding a sample that is no finite number has nothing to measure.
inline constexpr const char* kNotANumberReason =
    "a sample in this batch is not a finite number: nothing in it can be measured";

// There is no tone in the batch that stands above the noise around it (a flat batch,
// noise alone), or it lies where one batch cannot measure it.
struct NoTone : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ENOB referred to the tone, from SINAD: (SINAD - 1.76 dB) / 6.02 dB a bit; a bound
// stays a bound and what cannot be measured stays so.
Figure enobOfSinad(const Figure& sinadDb);

// Measures the batch (sample values in the units `scale` describes) taken at `rateHz`
// samples per second, or at an unknown rate. The count of samples must be a power of
// two from 64 to 65536 (std::invalid_argument otherwise). Throws NoTone when there is
// nothing to measure (a sample that is no finite number among them).
Measurement measureBatch(std::span<const double> samples, std::optional<double> rateHz,
                         const state::SampleScale& scale = state::SampleScale::eightBit());

} // namespace zentrova::measure
