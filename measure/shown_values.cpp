#include "measure/shown_values.h"

#include <algorithm>
#include <cstddef>

#include "link/unit_rates.h"

namespace zentrova::measure {

double pairSampleRate(int pair) {
    using link::UnitKind;
    switch (pair) {
    case 0:
        return link::unitSampleRate(UnitKind::PZentrova, 13, 0);
    case 2:
        return link::unitSampleRate(UnitKind::PZentrova, 15, 0);
    case 3:
        return link::unitSampleRate(UnitKind::PMarvix, 14, 0);
    case 4:
        return link::unitSampleRate(UnitKind::PMarvix, 14, 1);
    default:
        return link::unitSampleRate(UnitKind::PZentrova, 14, 0);
    }
}

bool hasBatch(const state::Context& c) {
    return c.shown.taken;
}

std::optional<double> shownSampleRate(const state::Context& c) {
    const state::ShownBatch& b = c.shown;
    if (b.taken && b.rateHz) {
        return b.rateHz;
    }
    if (!b.taken || !b.scalePair || *b.scalePair < 0 || *b.scalePair > 4) {
        return std::nullopt;
    }
    return pairSampleRate(*b.scalePair) / std::max(1, b.stride);
}

const double* analysedValues(const state::Context& c) {
    return c.shown.amplified || c.shown.showsAverage ? c.shown.unclipped.data()
                                                     : c.m.Magnitude.data();
}

std::vector<double> shownSamples(const state::Context& c) {
    if (!c.shown.values.empty()) {
        return c.shown.values;
    }
    const auto n = static_cast<std::size_t>(c.m.SampleCount);
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = c.m.Samples[i + 1];
    }
    return out;
}

state::SampleScale shownScale(const state::Context& c) {
    return c.shown.values.empty() ? state::SampleScale::eightBit() : c.shown.scale;
}

const LineLevels* shownLevels(const state::Context& c, const SpectrumExtras* extras) {
    if (extras == nullptr || extras->half() != c.m.SampleCount / 2) {
        return nullptr;
    }
    const LineLevels& levels = extras->levels();
    return levels.empty() ? nullptr : &levels;
}

} // namespace zentrova::measure
