#include "audio/batch_assembly.h"

#include <algorithm>
#include <stdexcept>

namespace zentrova::audio {

BatchAssembly::BatchAssembly(std::size_t frames, std::size_t keep) : frames_(frames), keep_(keep) {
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
    afterGap_ = true;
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

std::optional<LiveBatch> BatchAssembly::takeOldest() {
    if (done_.empty()) {
        return std::nullopt;
    }
    LiveBatch b = std::move(done_.front());
    done_.pop_front();
    return b;
}

std::optional<LiveBatch> BatchAssembly::takeNewest() {
    if (done_.empty()) {
        return std::nullopt;
    }
    LiveBatch b = std::move(done_.back());
    done_.clear();
    return b;
}

} // namespace zentrova::audio
