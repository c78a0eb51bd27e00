#pragma once
// Per bin, the largest value since peak hold was switched on or started again (the
// spectrum's owner starts it again on every change of source, so that it holds one
// signal).

#include <vector>

namespace zentrova::measure {

class PeakHold {
public:
    void setOn(bool on);
    bool on() const { return on_; }
    void reset() { held_.clear(); }
    void add(const double* values, int half);
    // Indexed by bin; nullptr while off or before the first spectrum.
    const double* values() const { return on_ && !held_.empty() ? held_.data() : nullptr; }

private:
    bool on_ = false;
    std::vector<double> held_;
};

} // namespace zentrova::measure
