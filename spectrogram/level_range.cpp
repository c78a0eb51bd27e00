#include "spectrogram/level_range.h"

#include <algorithm>
#include <vector>

namespace zentrova::spectrogram {

namespace {
// More levels than this are sampled evenly for the percentile: a window of rows holds
// a hundred thousand, and the floor needs no more than a few thousand to be steady.
constexpr std::size_t kSampledLevels = 8192;
} // namespace

LevelRange followingRange(const float* db, std::size_t count) {
    if (count == 0) {
        return {};
    }
    const std::size_t step = std::max<std::size_t>(1, count / kSampledLevels);
    std::vector<float> sample;
    sample.reserve(count / step + 1);
    for (std::size_t i = 0; i < count; i += step) {
        sample.push_back(db[i]);
    }
    const double top = *std::max_element(db, db + count);
    const auto tenth = sample.begin() + static_cast<std::ptrdiff_t>(sample.size() / 10);
    std::nth_element(sample.begin(), tenth, sample.end());
    const double floor =
        std::clamp<double>(*tenth, top - kDeepestRangeDb, top - kShallowestRangeDb);
    return {floor, top};
}

} // namespace zentrova::spectrogram
