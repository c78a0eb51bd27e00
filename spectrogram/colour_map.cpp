#include "spectrogram/colour_map.h"

#include <algorithm>
#include <cmath>

namespace zentrova::spectrogram {

namespace {

// Every eighth entry of viridis' published 256-entry table (Stéfan van der Walt and
// Nathaniel Smith, CC0), and its last; the entries between are interpolated, which
// keeps within one 8-bit step of the table.
constexpr int kAnchors = 33;
constexpr double kViridis[kAnchors][3] = {
    {0.267004, 0.004874, 0.329415}, {0.277018, 0.050344, 0.375715}, {0.282327, 0.094955, 0.417331},
    {0.282884, 0.135920, 0.453427}, {0.278826, 0.175490, 0.483397}, {0.270595, 0.214069, 0.507052},
    {0.258965, 0.251537, 0.524736}, {0.244972, 0.287675, 0.537260}, {0.229739, 0.322361, 0.545706},
    {0.214298, 0.355619, 0.551184}, {0.199430, 0.387607, 0.554642}, {0.185556, 0.418570, 0.556753},
    {0.172719, 0.448791, 0.557885}, {0.160665, 0.478540, 0.558115}, {0.149039, 0.508051, 0.557250},
    {0.137770, 0.537492, 0.554906}, {0.127568, 0.566949, 0.550556}, {0.120565, 0.596422, 0.543611},
    {0.120638, 0.625828, 0.533488}, {0.134692, 0.658636, 0.517649}, {0.166383, 0.690856, 0.496502},
    {0.208030, 0.718701, 0.472873}, {0.259857, 0.745492, 0.444467}, {0.319809, 0.770914, 0.411152},
    {0.386433, 0.794644, 0.372886}, {0.458674, 0.816363, 0.329727}, {0.535621, 0.835785, 0.281908},
    {0.616293, 0.852709, 0.230052}, {0.699415, 0.867117, 0.175971}, {0.783315, 0.879285, 0.125405},
    {0.866013, 0.889868, 0.095953}, {0.935904, 0.898570, 0.108131}, {0.993248, 0.906157, 0.143936},
};
// The table's index of each anchor: 0, 8, ..., 248, then 255.
constexpr double anchorIndex(int a) {
    return a == kAnchors - 1 ? 255.0 : 8.0 * a;
}

std::uint32_t channel(double v, int shift) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)) << shift;
}

} // namespace

ColourMap::ColourMap() {
    int a = 0;
    for (int i = 0; i < kSteps; ++i) {
        while (a + 2 < kAnchors && anchorIndex(a + 1) <= i) {
            ++a;
        }
        const double f = (i - anchorIndex(a)) / (anchorIndex(a + 1) - anchorIndex(a));
        const auto mix = [&](int c) {
            return kViridis[a][c] + f * (kViridis[a + 1][c] - kViridis[a][c]);
        };
        table_[static_cast<std::size_t>(i)] =
            0xFF000000u | channel(mix(0), 16) | channel(mix(1), 8) | channel(mix(2), 0);
    }
}

const ColourMap& ColourMap::viridis() {
    static const ColourMap map;
    return map;
}

std::uint32_t ColourMap::at(double t) const {
    if (!(t > 0.0)) {
        return table_.front(); // also a NaN
    }
    const long i = std::lround(std::min(t, 1.0) * (kSteps - 1));
    return table_[static_cast<std::size_t>(i)];
}

void ColourMap::colourRow(const float* db, int count, const LevelRange& range,
                          std::uint32_t* out) const {
    const float floor = static_cast<float>(range.floor);
    const float scale = static_cast<float>((kSteps - 1) / range.span());
    for (int i = 0; i < count; ++i) {
        // A NaN level (no comparison holds for it) takes the bottom colour.
        const float v = (db[i] - floor) * scale;
        const float step = v > 0.0f ? std::min(v, float(kSteps - 1)) : 0.0f;
        out[i] = table_[static_cast<std::size_t>(step + 0.5f)];
    }
}

} // namespace zentrova::spectrogram
