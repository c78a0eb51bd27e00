/*
 * Keeps the latest rows of levels in a ring that add fills and row and info read by age. A changed
 * key or batch length restarts the ring, as does the first add after clear. Levels and infos share
 * slot numbers, so both have to be resized and moved together.
 */
#include "spectrogram/live_spectrogram.h"

#include <algorithm>

namespace zentrova::spectrogram {

LiveSpectrogram::LiveSpectrogram(int capacity) : capacity_(std::max(capacity, kLeastRows)) {}

bool LiveSpectrogram::add(const std::string& key, std::span<const double> samples,
                          const state::SampleScale& scale, std::optional<double> rateHz,
                          double seconds) {
    const int points = static_cast<int>(samples.size());
    const bool fresh = count_ == 0 || key != key_ || !transform_ || transform_->points() != points;
    if (fresh) {
        if (!transform_ || transform_->points() != points) {
            // Comes before the buffers are sized, because lines() reads the new transform. If the
            // constructor throws, the old rows are still intact.
            transform_ = std::make_unique<LevelTransform>(points);
        }
        levels_.assign(static_cast<std::size_t>(capacity_) * static_cast<std::size_t>(lines()),
                       kSilentDb);
        infos_.assign(static_cast<std::size_t>(capacity_), RowInfo{});
        newest_ = -1;
        count_ = 0;
        added_ = 0;
        firstSeconds_ = seconds;
        key_ = key;
        rate_ = rateHz;
    }
    // From -1 the first row lands in slot 0; once the ring is full, this slot holds the oldest
    // row, which is overwritten.
    newest_ = (newest_ + 1) % capacity_;
    count_ = std::min(count_ + 1, capacity_);
    ++added_;
    const std::size_t slot = static_cast<std::size_t>(newest_);
    transform_->levels(samples.data(), scale,
                       levels_.data() + slot * static_cast<std::size_t>(lines()));
    infos_[slot] = {added_, seconds - firstSeconds_};
    return fresh;
}

void LiveSpectrogram::clear() {
    // A zero count is what makes the next add start afresh; the transform and buffers stay
    // allocated until then.
    count_ = 0;
    newest_ = -1;
    added_ = 0;
    key_.clear();
}

void LiveSpectrogram::setCapacity(int rows) {
    rows = std::max(rows, kLeastRows);
    if (rows == capacity_) {
        return;
    }
    const int keep = std::min(count_, rows);
    // Zero before the first batch, so the buffers stay without levels and add sizes them from the
    // new capacity.
    const std::size_t width = static_cast<std::size_t>(lines());
    std::vector<float> levels(static_cast<std::size_t>(rows) * width, kSilentDb);
    std::vector<RowInfo> infos(static_cast<std::size_t>(rows));
    // Oldest kept first, so that the newest lands in slot keep - 1.
    for (int age = keep - 1, slot = 0; age >= 0; --age, ++slot) {
        std::copy_n(row(age), width, levels.data() + static_cast<std::size_t>(slot) * width);
        infos[static_cast<std::size_t>(slot)] = info(age);
    }
    // Replaced only after the copying, since row and info still read the old ring through newest_
    // and capacity_.
    levels_ = std::move(levels);
    infos_ = std::move(infos);
    capacity_ = rows;
    count_ = keep;
    newest_ = keep - 1;
}

int LiveSpectrogram::slotOf(int age) const {
    // Adding capacity_ keeps the remainder from going negative: with capacity 256 and newest_ 2,
    // age 5 is slot 253. Ages must lie from 0 to count_ - 1.
    return (newest_ - age + capacity_) % capacity_;
}

const float* LiveSpectrogram::row(int age) const {
    return levels_.data() +
           static_cast<std::size_t>(slotOf(age)) * static_cast<std::size_t>(lines());
}

const RowInfo& LiveSpectrogram::info(int age) const {
    return infos_[static_cast<std::size_t>(slotOf(age))];
}

std::span<const float> LiveSpectrogram::allLevels() const {
    if (count_ == 0) {
        return {};
    }
    // The ring fills from slot 0 and wraps only once full: the kept rows are the first
    // count_ slots.
    return {levels_.data(), static_cast<std::size_t>(count_) * static_cast<std::size_t>(lines())};
}

std::optional<double> LiveSpectrogram::lineHz(int line) const {
    if (!rate_ || !transform_) {
        return std::nullopt;
    }
    return *rate_ * line / transform_->points();
}

} // namespace zentrova::spectrogram
