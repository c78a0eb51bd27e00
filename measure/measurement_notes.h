#pragma once
// What a batch cannot tell at its tone's frequency, and the notes that say so in plain
// sentences: the harmonics that fold onto DC, half the rate, the fundamental or one
// another, or have a line too close (then THD, SNR, SINAD, SFDR and ENOB cannot be
// measured, and DC neither when a harmonic folds onto it); the harmonics the
// fundamental's level (and, beside it, its frequency) includes; and a batch that reaches
// the source's rails.
//
// Example:
//     const Clashes clashes = clashesOf(tone.plan, bin, binU);
//     r.notes = measurementNotes(clashes, clipped, scale);

#include <string>
#include <vector>

#include "measure/tone_fit.h"
#include "state/sample_scale.h"

namespace zentrova::measure {

struct Clashes {
    std::vector<std::string> reasons;         // a sentence for each harmonic that cannot be told
    std::vector<std::string> ontoFundamental; // "h5": the harmonics that fold onto the tone
    // One of them lies beside the tone's frequency rather than on it: the fitted line is a
    // blend of two that one batch cannot tell apart, its frequency pulled as well as its
    // level, by as much as the harmonic is strong, which the batch cannot tell.
    bool besideFundamental = false;
    bool foldsOntoDc = false;

    bool crowded() const { return !reasons.empty(); }
};

// The clashes of the harmonics planned in `plan`, in order, for a tone at `bin` ± `binU`.
Clashes clashesOf(const FitPlan& plan, double bin, double binU);

// The notes of a measurement, in the order they are read.
std::vector<std::string> measurementNotes(const Clashes& clashes, bool clipped,
                                          const state::SampleScale& scale);

} // namespace zentrova::measure
