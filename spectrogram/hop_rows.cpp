/*
 * Cuts a sample stream into rows and hands each full one to a callback. Between pushes held_ keeps
 * the unfinished row and skip_ the samples still to drop, so block boundaries do not affect the
 * rows.
 */
#include "spectrogram/hop_rows.h"

#include <algorithm>
#include <stdexcept>

namespace zentrova::spectrogram {

HopRows::HopRows(int points, int hop, Sink sink)
    : points_(points), hop_(hop), sink_(std::move(sink)) {
    if (hop < 1 || points < 1) {
        throw std::invalid_argument("a spectrogram's hop and row need at least one sample");
    }
    held_.reserve(static_cast<std::size_t>(points));
}

void HopRows::push(const double* samples, std::size_t count) {
    while (count > 0) {
        if (skip_ > 0) {
            const std::size_t passed = static_cast<std::size_t>(
                std::min<std::int64_t>(skip_, static_cast<std::int64_t>(count)));
            skip_ -= static_cast<std::int64_t>(passed);
            samples += passed;
            count -= passed;
            continue;
        }
        const std::size_t wanted = static_cast<std::size_t>(points_) - held_.size();
        const std::size_t taken = std::min(wanted, count);
        held_.insert(held_.end(), samples, samples + taken);
        samples += taken;
        count -= taken;
        if (held_.size() < static_cast<std::size_t>(points_)) {
            return;
        }
        // The pointer is good only during the call: held_ is shifted or emptied right after.
        sink_(held_.data());
        ++rows_;
        // The next row starts `hop` samples after this one's start.
        if (hop_ < points_) {
            // With 1024 points and a hop of 256, the last 768 samples stay as the next row's
            // beginning.
            held_.erase(held_.begin(), held_.begin() + hop_);
        } else {
            held_.clear();
            skip_ = hop_ - points_;
        }
    }
}

std::int64_t HopRows::rowsIn(std::int64_t samples, int points, int hop) {
    // Without the test, a stream slightly too short would count as one row, since the negative
    // quotient truncates to 0. 10000 samples at 1024 points and hop 256 give 36.
    return samples < points ? 0 : (samples - points) / hop + 1;
}

} // namespace zentrova::spectrogram
