/*
 * Fills gathering_ with incoming values and moves each full batch through finish() into done_,
 * which stays in rising serial order. The take methods see a batch only once marked_ has reached
 * its serial. Nothing here locks, so callers on different threads must share a lock.
 */
#include "audio/batch_assembly.h"

#include <algorithm>
#include <stdexcept>

namespace zentrova::audio {

BatchAssembly::BatchAssembly(std::size_t frames, std::size_t keep) : frames_(frames), keep_(keep) {
    // With zero frames add() would never end, and with zero keep finish() would pop an empty
    // deque.
    if (frames == 0 || keep == 0) {
        throw std::invalid_argument("a batch needs frames and room to wait in");
    }
    gathering_.reserve(frames);
}

void BatchAssembly::add(std::span<const double> values) {
    while (!values.empty()) {
        const std::size_t take = std::min(values.size(), frames_ - gathering_.size());
        gathering_.insert(gathering_.end(), values.begin(), values.begin() + take);
        values = values.subspan(take);
        if (gathering_.size() == frames_) {
            finish();
        }
    }
}

void BatchAssembly::gap() {
    if (!gathering_.empty()) {
        ++dropped_;
        gathering_.clear();
    }
    // Set even when nothing was being gathered, since the hole then lies between two batches.
    afterGap_ = true;
}

void BatchAssembly::lostSinceMark() {
    while (!done_.empty() && done_.back().serial > marked_) {
        done_.pop_back();
        ++dropped_;
    }
    gap();
}

void BatchAssembly::finish() {
    if (done_.size() == keep_) {
        done_.pop_front();
        ++missed_;
    }
    LiveBatch b;
    b.values.swap(gathering_);
    b.serial = ++serial_;
    b.followsPrevious = !afterGap_;
    afterGap_ = false;
    done_.push_back(std::move(b));
    gathering_.reserve(frames_);
}

std::size_t BatchAssembly::waiting() const {
    return static_cast<std::size_t>(std::count_if(
        done_.begin(), done_.end(), [this](const LiveBatch& b) { return b.serial <= marked_; }));
}

std::optional<LiveBatch> BatchAssembly::takeOldest() {
    if (waiting() == 0) {
        return std::nullopt;
    }
    LiveBatch b = std::move(done_.front());
    done_.pop_front();
    return b;
}

std::optional<LiveBatch> BatchAssembly::takeNewest() {
    const std::size_t given = waiting();
    if (given == 0) {
        return std::nullopt;
    }
    // Serials rise, so the batches that may go are the first ones: with 3, 4, 5 held and marked_
    // at 4, serial 4 is given and 5 stays.
    LiveBatch b = std::move(done_[given - 1]);
    done_.erase(done_.begin(), done_.begin() + static_cast<std::ptrdiff_t>(given));
    return b;
}

} // namespace zentrova::audio
