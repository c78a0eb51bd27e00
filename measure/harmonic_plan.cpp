/*
 * Folds all the harmonics' bins first and looks for clashes in a second pass, because a harmonic
 * can also land on one of higher order.
 */
#include "measure/harmonic_plan.h"

#include <cmath>

namespace zentrova::measure {
namespace {

// Lines closer than this (in bins) cannot be fitted apart over one batch.
constexpr double kApart = 1.0;

std::string name(int order) {
    std::string s = "h"; // built up, not "h" + ...: GCC 12 warns falsely of an overlap there
    s += std::to_string(order);
    return s;
}

} // namespace

double foldedBin(double bin, int n) {
    // With n = 1000, bin 1300 wraps to 300, and bin 700 mirrors to 300.
    const double f = std::fmod(std::abs(bin), static_cast<double>(n));
    return f > n / 2.0 ? n - f : f;
}

std::vector<HarmonicPlace> planHarmonics(double bin, int n) {
    const double fundamental = foldedBin(bin, n);
    std::vector<HarmonicPlace> out;
    for (int k = 2; k <= kHighestHarmonic; ++k) {
        HarmonicPlace h;
        h.order = k;
        h.bin = foldedBin(k * bin, n);
        out.push_back(h);
    }
    for (HarmonicPlace& h : out) {
        std::string clash;
        // The first match wins, so a harmonic near DC is never also marked as lying on the
        // fundamental.
        if (h.bin < kApart) {
            h.ontoDc = true;
            clash = name(h.order) + " folds onto DC";
        } else if (h.bin > n / 2.0 - kApart) {
            clash = name(h.order) + " folds onto half the rate";
        } else if (std::abs(h.bin - fundamental) < kApart) {
            h.ontoFundamental = true;
            clash = name(h.order) + " folds onto the fundamental";
        } else {
            // Only the first other order found is named. With n = 1000 and bin 200, h2, h3, h7 and
            // h8 all land on 400: h2 names h3, the others name h2.
            for (const HarmonicPlace& other : out) {
                if (other.order != h.order && std::abs(other.bin - h.bin) < kApart) {
                    clash = name(h.order) + " folds onto " + name(other.order);
                    break;
                }
            }
        }
        h.clash = clash;
    }
    return out;
}

} // namespace zentrova::measure
