/*
 * Keeps a running maximum for each bin from 1 up, starting over when switched or when the
 * spectrum's size changes.
 */
#include "measure/peak_hold.h"

#include <algorithm>

namespace zentrova::measure {

void PeakHold::setOn(bool on) {
    if (on != on_) {
        held_.clear();
    }
    on_ = on;
}

void PeakHold::add(const double* values, int half) {
    if (!on_ || values == nullptr || half <= 0) {
        return;
    }
    const auto size = static_cast<std::size_t>(half) + 1;
    // The first spectrum is copied whole; entry 0 belongs to no bin and is zeroed.
    if (held_.size() != size) {
        held_.assign(values, values + size);
        held_[0] = 0.0;
        return;
    }
    for (std::size_t b = 1; b < size; ++b) {
        held_[b] = std::max(held_[b], values[b]);
    }
}

} // namespace zentrova::measure
