#pragma once
// The levels a spectrogram's colours span, in dB: the floor takes the first colour, the
// top the last. Unless the user sets it, the range follows the data: from a robust
// floor (the 10th percentile of the levels shown, so that a few deep gaps between the
// lines do not spread the colours thin) to the strongest level, at most 120 dB and at
// least 20 dB deep.
//
// Example:
//     LevelRange range = followingRange(levels.data(), levels.size());

#include <cstddef>

namespace zentrova::spectrogram {

struct LevelRange {
    double floor = -120.0;
    double top = 0.0;
    double span() const { return top - floor; }
    bool operator==(const LevelRange&) const = default;
};

inline constexpr double kDeepestRangeDb = 120.0;
inline constexpr double kShallowestRangeDb = 20.0;

// The range of `count` levels as described above; the default range for none.
LevelRange followingRange(const float* db, std::size_t count);

} // namespace zentrova::spectrogram
