#pragma once
// The averages of measurements over the last `length` batches of one signal, taken as
// the spectrum average takes its bins: powers and power ratios are averaged, then given
// in dB again; the frequency and DC are plain means. A reading's uncertainty is that of
// the mean. A figure that was a bound in any batch stays a bound, one that could not be
// measured in any cannot be measured in the average.
//
// The average holds one signal: another source (unit, rate, file, slot, channel), a
// batch of another length, or a tone that has moved by more than a bin starts it again.

#include <optional>
#include <string>
#include <vector>

#include "measure/measurement.h"

namespace zentrova::measure {

class MeasurementAverage {
public:
    void setLength(int batches);
    int length() const { return length_; }
    void restart() { kept_.clear(); }
    // Adds a batch's measurement; `source` names where the batch came from.
    void add(const Measurement& m, const std::string& source);
    int count() const { return static_cast<int>(kept_.size()); }
    // The average of what was added; nullopt while nothing was.
    std::optional<Measurement> value() const;

private:
    int length_ = 0;
    std::string source_;
    std::vector<Measurement> kept_; // oldest first
};

} // namespace zentrova::measure
