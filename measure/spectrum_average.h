#pragma once
// The power average of the last 4, 16 or 64 spectra: each bin is the square root of the
// mean of its squared values, so a steady line keeps its value and the noise's spread
// shrinks with the batches averaged. Spectra are indexed by bin as the analysis'
// Magnitude is (index 1 holds the constant term).

#include <vector>

namespace zentrova::measure {

// The average lengths offered, in batches; 0 is off.
inline constexpr int kAverageLengths[] = {0, 4, 16, 64};

class SpectrumAverage {
public:
    // 0 switches the average off. Any change starts it again.
    void setLength(int batches);
    int length() const { return length_; }
    void restart();
    // Adds a spectrum of bins 1..half (values[1..half]); a spectrum of another length
    // than those in the average starts it again.
    void add(const double* values, int half);
    // Batches in the average now: up to length().
    int count() const { return static_cast<int>(ring_.size()); }
    // The average, indexed by bin; nullptr while it holds nothing.
    const double* values() const { return ring_.empty() ? nullptr : mean_.data(); }

private:
    int length_ = 0;
    std::vector<std::vector<double>> ring_; // squared values, oldest at next_ once full
    std::size_t next_ = 0;
    std::vector<double> mean_;
};

} // namespace zentrova::measure
