#pragma once
// Rows from a stream of consecutive samples: a row of `points` samples starts every
// `hop` samples (hop < points overlaps the rows, hop > points skips samples between
// them). The samples arrive in blocks of any size; only one row's samples are held.
//
// Example:
//     HopRows rows(1024, 256, [&](const double* samples) { ... });
//     rows.push(block.data(), block.size());  // as often as there are blocks

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace zentrova::spectrogram {

class HopRows {
public:
    using Sink = std::function<void(const double* samples)>;

    // std::invalid_argument for a hop below 1.
    HopRows(int points, int hop, Sink sink);

    void push(const double* samples, std::size_t count);
    std::uint64_t rows() const { return rows_; }

    // The rows a stream of `samples` samples gives.
    static std::int64_t rowsIn(std::int64_t samples, int points, int hop);

private:
    int points_;
    int hop_;
    Sink sink_;
    std::vector<double> held_; // the next row's samples so far
    std::int64_t skip_ = 0;    // samples to pass over before the next row starts
    std::uint64_t rows_ = 0;
};

} // namespace zentrova::spectrogram
