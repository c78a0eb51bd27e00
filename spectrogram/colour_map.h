#pragma once
// The spectrogram's colours: viridis, a perceptually uniform map from dark blue-violet
// (the range's floor) through teal to yellow (its top), whose steps look equally large
// and which reads the same in grey and to most colour-blind eyes.
//
// Example:
//     const ColourMap& map = ColourMap::viridis();
//     std::uint32_t argb = map.colourOf(-42.0, LevelRange{-100.0, 0.0});

#include <array>
#include <cstdint>

#include "spectrogram/level_range.h"

namespace zentrova::spectrogram {

class ColourMap {
public:
    static constexpr int kSteps = 256;

    static const ColourMap& viridis();

    // The colour at t in [0, 1] (clamped), as 0xFFRRGGBB.
    std::uint32_t at(double t) const;
    // The colour of a level in dB within a range: the floor and below the first colour,
    // the top and above the last.
    std::uint32_t colourOf(double db, const LevelRange& range) const {
        return at((db - range.floor) / range.span());
    }
    // Fills `out[0..count)` with the colours of `count` levels.
    void colourRow(const float* db, int count, const LevelRange& range, std::uint32_t* out) const;

private:
    ColourMap();
    std::array<std::uint32_t, kSteps> table_{};
};

} // namespace zentrova::spectrogram
