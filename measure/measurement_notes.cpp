#include "measure/measurement_notes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zentrova::measure {
namespace {

// A harmonic folded within this many standard uncertainties of the tone's frequency lies
// on it.
constexpr double kOnSigmas = 5.0;

// "h2", "h2 and h4", "h2, h4 and h5".
std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return out;
}

} // namespace

Clashes clashesOf(const FitPlan& plan, double bin, double binU) {
    Clashes clashes;
    for (const HarmonicPlace& h : plan.places) {
        if (!h.clash.empty()) {
            clashes.reasons.push_back(h.clash);
            clashes.foldsOntoDc = clashes.foldsOntoDc || h.ontoDc;
            if (h.ontoFundamental) {
                // The order's digits appended to the "h", rather than added: GCC 12 at -O3 warns
                // of an overlap that cannot happen when the two strings are added here.
                std::string name = "h";
                name += std::to_string(h.order);
                clashes.ontoFundamental.push_back(std::move(name));
                // On the tone's very frequency (a tone at exactly a third of the rate) the
                // two are one line; the place's and the tone's uncertainty tell how near.
                const double on = std::max(1e-6, kOnSigmas * (h.order + 1) * binU);
                clashes.besideFundamental = clashes.besideFundamental || std::abs(h.bin - bin) > on;
            }
        } else if (!plan.tooClose[h.order].empty()) {
            clashes.reasons.push_back(plan.tooClose[h.order]);
        }
    }
    return clashes;
}

std::vector<std::string> measurementNotes(const Clashes& clashes, bool clipped,
                                          const state::SampleScale& scale) {
    std::vector<std::string> notes;
    if (clashes.crowded()) {
        std::string why;
        for (const std::string& c : clashes.reasons) {
            why += (why.empty() ? "" : "; ") + c;
        }
        notes.push_back("THD, SNR, SINAD, SFDR and ENOB cannot be measured at this frequency (" +
                        why + "): move the tone away from a simple fraction of the rate");
        if (clashes.foldsOntoDc) {
            notes.push_back("DC cannot be measured at this frequency: a harmonic folds onto it");
        }
    }
    if (!clashes.ontoFundamental.empty() && !clashes.besideFundamental) {
        notes.push_back("the fundamental's level includes " + listed(clashes.ontoFundamental) +
                        (clashes.ontoFundamental.size() == 1 ? ", which folds" : ", which fold") +
                        " onto it");
    } else if (!clashes.ontoFundamental.empty()) {
        notes.push_back("the fundamental's frequency and level include " +
                        listed(clashes.ontoFundamental) +
                        (clashes.ontoFundamental.size() == 1 ? ", which folds" : ", which fold") +
                        " within a bin of it: they are given without an uncertainty, which the "
                        "batch cannot tell");
    }
    if (clipped) {
        // Floating-point samples are not clipped by their own format: past 1.0 is where a
        // converter would clip.
        notes.push_back(scale.isFloat()
                            ? "at full scale: the batch reaches 1.0 (or passes it), where a "
                              "converter clips, so its distortion may be the clipping's"
                            : "clipped: the batch reaches the lowest or highest code, so its "
                              "distortion is the clipping's");
    }
    return notes;
}

} // namespace zentrova::measure
