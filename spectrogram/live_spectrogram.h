#pragma once
// The rows of a spectrogram that follows a source batch by batch: each batch's levels
// (one row, the batch itself), newest first, as many as it is given room for. A batch
// from another source (its key: source, rate, file, slot, channel), or of another
// length, starts a new spectrogram: the old rows belong to another signal.
//
// Example:
//     LiveSpectrogram rows(256);
//     if (rows.add(key, samples, scale, rate, seconds)) { /* a new one began */ }
//     const float* newest = rows.row(0);

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "spectrogram/level_transform.h"
#include "state/sample_scale.h"

namespace zentrova::spectrogram {

// The fewest rows a spectrogram keeps.
inline constexpr int kLeastRows = 256;

struct RowInfo {
    // The batch's number within this spectrogram, from 1.
    std::uint64_t number = 0;
    // When it was added, in seconds after the spectrogram's first row.
    double seconds = 0.0;
};

class LiveSpectrogram {
public:
    explicit LiveSpectrogram(int capacity = kLeastRows);

    // Adds the batch `samples` (a power of two of them) as the newest row; returns
    // whether it began a new spectrogram. `seconds` is any clock's reading now.
    bool add(const std::string& key, std::span<const double> samples,
             const state::SampleScale& scale, std::optional<double> rateHz, double seconds);
    // Forgets every row; the next batch begins a new spectrogram.
    void clear();
    // Keeps room for `rows` rows (at least kLeastRows), and the newest rows it had.
    void setCapacity(int rows);

    int capacity() const { return capacity_; }
    int rows() const { return count_; }
    // Levels per row (0 before the first row).
    int lines() const { return transform_ ? transform_->lines() : 0; }
    // The row `age` rows before the newest (0 the newest), lines() levels in dB.
    const float* row(int age) const;
    const RowInfo& info(int age) const;
    // Every kept level, in no particular order (for the range).
    std::span<const float> allLevels() const;

    const std::string& key() const { return key_; }
    std::optional<double> rateHz() const { return rate_; }
    // The frequency of line `line`; nullopt when the rate is unknown.
    std::optional<double> lineHz(int line) const;
    // Rows added since the spectrogram began (more than rows() once the oldest go).
    std::uint64_t added() const { return added_; }

private:
    int slotOf(int age) const;

    int capacity_;
    std::unique_ptr<LevelTransform> transform_;
    std::vector<float> levels_; // capacity_ rows of lines() levels, a ring
    std::vector<RowInfo> infos_;
    int newest_ = -1;
    int count_ = 0;
    std::uint64_t added_ = 0;
    double firstSeconds_ = 0.0;
    std::string key_;
    std::optional<double> rate_;
};

} // namespace zentrova::spectrogram
