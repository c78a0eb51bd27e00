#include "measure/spectrum_readout.h"

#include <optional>

#include "measure/number_text.h"
#include "measure/plot_bins.h"
#include "measure/shown_values.h"

namespace zentrova::measure {

namespace {

std::string dbfsText(double dbfs) {
    return numberText(dbfs, 1, std::chars_format::fixed) + " dBFS";
}

} // namespace

std::string binText(const state::Context& c, int bin) {
    const auto rate = shownSampleRate(c);
    return rate ? frequencyText(binFrequency(c.m, bin, *rate), binWidth(c.m, *rate))
                : "bin " + std::to_string(bin - 1);
}

bool averaging(const SpectrumExtras* extras) {
    return extras != nullptr && extras->averaged() != nullptr;
}

std::string averageText(const SpectrumExtras& extras) {
    return "average of " + std::to_string(extras.averagedCount()) + " of " +
           std::to_string(extras.averageLength()) + " batches";
}

std::string readoutText(const state::Context& c, int bin, const SpectrumExtras* extras) {
    if (!hasBatch(c)) {
        return kNothingToMeasure;
    }
    const std::string value = numberText(analysedValues(c)[bin], 0, std::chars_format::fixed);
    std::string out = binText(c, bin) + "   " + value;
    // The value is the plot's; a level in dB is the line's true level.
    if (const LineLevels* levels = shownLevels(c, extras)) {
        if (const auto dbfs = levels->dbfsNear(bin - 1)) {
            out += "   " + dbfsText(*dbfs);
        }
        if (const auto held = extras->heldDbfs(bin - 1)) {
            out += "   held " + dbfsText(*held);
        }
    }
    if (averaging(extras)) {
        out += "   (" + averageText(*extras) + ")";
    }
    if (extras != nullptr) {
        if (const std::string d = markerDifferenceText(c, *extras); !d.empty()) {
            out += "\n" + d;
        }
    }
    return out;
}

std::string markerDifferenceText(const state::Context& c, const SpectrumExtras& extras) {
    const auto d = shownLevels(c, &extras) != nullptr
                       ? extras.markerDifference()
                       : measure::markerDifference(extras.markers(),
                                                   [](int) { return std::optional<double>(); });
    if (!hasBatch(c) || !d) {
        return {};
    }
    const auto rate = shownSampleRate(c);
    std::string out = "B \u2212 A: ";
    if (rate) {
        out += frequencyText(d->bins * binWidth(c.m, *rate), binWidth(c.m, *rate));
    } else {
        out += numberText(d->bins, 0, std::chars_format::fixed) + " bins";
    }
    out += "   " + (d->db ? numberText(*d->db, 1, std::chars_format::fixed) + " dB"
                          : std::string("no level"));
    return out;
}

} // namespace zentrova::measure
