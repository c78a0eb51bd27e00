#pragma once
// Two markers on the spectrum, and their difference in frequency and in level. The
// levels are the lines' true levels (line_level.h), not the plotted magnitude.

#include <optional>

namespace zentrova::measure {

struct Markers {
    std::optional<int> a; // bins as the analysis' Magnitude indexes them (1 holds DC)
    std::optional<int> b;
};

// B's frequency (in bins) less A's, and B's level against A's in dB (nullopt where
// either has no level).
struct MarkerDifference {
    double bins = 0.0;
    std::optional<double> db;
};

// `levelDb(bin)` gives a marker's level in dB, or nullopt.
template <typename Level>
std::optional<MarkerDifference> markerDifference(const Markers& markers, Level levelDb) {
    if (!markers.a || !markers.b) {
        return std::nullopt;
    }
    MarkerDifference d;
    d.bins = *markers.b - *markers.a;
    const std::optional<double> a = levelDb(*markers.a);
    const std::optional<double> b = levelDb(*markers.b);
    if (a && b) {
        d.db = *b - *a;
    }
    return d;
}

} // namespace zentrova::measure
