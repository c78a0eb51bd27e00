#include "measure/spectrum_average.h"

#include <cmath>
#include <stdexcept>

namespace zentrova::measure {

void SpectrumAverage::setLength(int batches) {
    if (batches < 0) {
        throw std::invalid_argument("an average of a negative count of batches");
    }
    length_ = batches;
    restart();
}

void SpectrumAverage::restart() {
    ring_.clear();
    next_ = 0;
    mean_.clear();
}

void SpectrumAverage::add(const double* values, int half) {
    if (length_ == 0 || values == nullptr || half <= 0) {
        return;
    }
    const auto size = static_cast<std::size_t>(half) + 1;
    if (!ring_.empty() && ring_.front().size() != size) {
        restart();
    }
    // The oldest batch's room takes the new one once the average is full.
    std::vector<double>* squares = nullptr;
    if (ring_.size() < static_cast<std::size_t>(length_)) {
        squares = &ring_.emplace_back(size, 0.0);
    } else {
        squares = &ring_[next_];
        next_ = (next_ + 1) % ring_.size();
    }
    for (std::size_t b = 1; b < size; ++b) {
        (*squares)[b] = values[b] * values[b];
    }
    // Summed afresh each time rather than kept as a running sum, which would drift as
    // values leave it over a long run.
    mean_.assign(size, 0.0);
    for (const auto& spectrum : ring_) {
        for (std::size_t b = 1; b < size; ++b) {
            mean_[b] += spectrum[b];
        }
    }
    const double n = static_cast<double>(ring_.size());
    for (std::size_t b = 1; b < size; ++b) {
        mean_[b] = std::sqrt(mean_[b] / n);
    }
}

} // namespace zentrova::measure
