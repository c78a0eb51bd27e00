#include "measure/measurement.h"

#include <cmath>

#include "measure/batch_noise.h"
#include "measure/line_beside_tone.h"
#include "measure/line_figures.h"
#include "measure/line_rounds.h"
#include "measure/measurement_notes.h"
#include "measure/ratio_figures.h"
#include "measure/tone_against_floor.h"
#include "measure/tone_figures.h"
#include "measure/tone_fit.h"
#include "measure/tone_search.h"

namespace zentrova::measure {
namespace {

bool isPowerOfTwo(std::size_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}

// The count of samples of a batch that can be measured; std::invalid_argument otherwise.
int measurableCount(std::size_t count) {
    if (!isPowerOfTwo(count) || count < 64 || count > 65536) {
        throw std::invalid_argument("a batch to measure holds a power of two from 64 to 65536 "
                                    "samples, not " +
                                    std::to_string(count));
    }
    return static_cast<int>(count);
}

struct BatchLevel {
    double mean = 0.0;
    bool clipped = false; // a sample lies on the source's lowest or highest code
};

// Throws NoTone when a sample is no finite number (a floating-point recording can hold
// one): no figure of the batch would mean anything.
BatchLevel levelOf(std::span<const double> x, const state::SampleScale& scale) {
    BatchLevel level;
    for (double v : x) {
        if (!std::isfinite(v)) {
            throw NoTone(kNotANumberReason);
        }
        level.mean += v;
        level.clipped = level.clipped || v <= scale.lowest || v >= scale.highest;
    }
    level.mean /= static_cast<int>(x.size());
    return level;
}

// A fundamental blended with a harmonic beside it: its figures are what the batch holds,
// but not to within an uncertainty it can tell.
void withoutUncertainty(Measurement& r) {
    r.fundamentalBin.u.reset();
    r.fundamentalDbfs.u.reset();
    if (r.fundamentalHz) {
        r.fundamentalHz->u.reset();
    }
}

} // namespace

Figure enobOfSinad(const Figure& sinadDb) {
    Figure enob = sinadDb;
    if (!enob.measurable()) {
        return enob;
    }
    enob.value = (sinadDb.value - 1.76) / 6.02;
    if (enob.u) {
        enob.u = *enob.u / 6.02;
    }
    return enob;
}

Measurement measureBatch(std::span<const double> x, std::optional<double> rateHz,
                         const state::SampleScale& scale) {
    const int n = measurableCount(x.size());
    const BatchLevel level = levelOf(x, scale);

    // The strongest line, found against the noise around it, then fitted with its
    // harmonics and the other lines that stand out of what the fit leaves.
    const ToneFound found = findTone(x, level.mean, scale);
    ToneFit tone(x, found.start);
    fitOtherLines(tone, found.ratio, found.limits, rateHz);
    requireNoLineBesideTheTone(tone, found.limits.leastBinNoise, rateHz);
    const double bin = tone.toneBin();
    requireAwayFromTheEdges(bin, n);
    tone.plan.places = planHarmonics(bin, n);

    // The noise, from what the fit leaves; the tone judged against it right beside it.
    const BatchNoise noise = noiseLeft(tone);
    requireToneAboveTheFloor(tone, bin, found);

    Measurement r;
    r.samples = n;
    r.rateHz = rateHz;
    r.scale = scale;
    r.clipped = level.clipped;
    const ToneLevel fundamental = readTone(r, tone, bin, found);
    const Clashes clashes = clashesOf(tone.plan, bin, *r.fundamentalBin.u);
    if (clashes.besideFundamental) {
        withoutUncertainty(r);
    }
    readDc(r, tone, found.limits, noise.power, clashes.foldsOntoDc);
    const LineSums sums = readLines(r, tone, found.limits, fundamental);
    if (clashes.crowded()) {
        ratiosCannotBeMeasured(r);
    } else {
        readRatios(r, sums, fundamental, noise, found.limits.quantisation);
    }
    r.notes = measurementNotes(clashes, level.clipped, scale);
    return r;
}

} // namespace zentrova::measure
