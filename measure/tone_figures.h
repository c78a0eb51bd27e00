#pragma once
// The figures of a batch's tone itself, once fitted: its frequency in bins (and Hz when
// the rate is known) and level in dBFS, each with its standard uncertainty from the
// noise around it; the floor, the weakest line the batch would find, against it; and DC,
// whose noise is read from the bins right beside it.
//
// Example:
//     const ToneLevel fundamental = readTone(r, tone, bin, found);
//     readDc(r, tone, found.limits, noise.power, clashes.foldsOntoDc);

#include <optional>

#include "measure/measurement.h"
#include "measure/noise_limits.h"
#include "measure/tone_fit.h"
#include "measure/tone_search.h"

namespace zentrova::measure {

// What the other figures are read against.
struct ToneLevel {
    double a = 0.0;     // the fundamental's fitted amplitude
    double u = 0.0;     // its standard uncertainty
    double floor = 0.0; // the amplitude of the weakest line the batch would find
};

// Sets r's fundamentalBin, fundamentalHz (by r.rateHz), fundamentalDbfs (by r.scale) and
// floorDbc from `tone`, fitted at `bin` (fractional bins from DC).
ToneLevel readTone(Measurement& r, ToneFit& tone, double bin, const ToneFound& found);

// Sets r.dc, unmeasurable when a harmonic folds onto DC. `noisePower` is the noise a
// sample the fit leaves in all, below which DC's noise is never taken.
void readDc(Measurement& r, ToneFit& tone, const NoiseLimits& limits, double noisePower,
            bool foldsOntoDc);

} // namespace zentrova::measure
