#include "measure/spectrum_extras.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zentrova::measure {

void SpectrumExtras::setAverageLength(int batches) {
    if (std::find(std::begin(kAverageLengths), std::end(kAverageLengths), batches) ==
        std::end(kAverageLengths)) {
        throw std::invalid_argument("an average of " + std::to_string(batches) + " batches");
    }
    average_.setLength(batches);
    // The batch in hand starts the new average, so that it shows at once.
    if (batches > 0 && !live_.empty()) {
        average_.add(live_.data(), half());
    }
}

void SpectrumExtras::setPeakHold(bool on) {
    const bool was = peak_.on();
    peak_.setOn(on);
    if (on && !was) {
        heldAmplitudes_.clear();
        peak_.add(live(), half());
        holdLevels();
    }
    if (!on) {
        heldAmplitudes_.clear();
    }
}

void SpectrumExtras::resetPeakHold() {
    peak_.reset();
    heldAmplitudes_.clear();
    peak_.add(live(), half());
    holdLevels();
}

const LineLevels& SpectrumExtras::levels() const {
    if (!levels_) {
        levels_.emplace(samples_, scale_);
    }
    return *levels_;
}

void SpectrumExtras::holdLevels() {
    if (!peak_.on() || samples_.empty()) {
        return;
    }
    const LineLevels& l = levels();
    if (l.empty()) {
        return;
    }
    const auto size = static_cast<std::size_t>(l.half()) + 1;
    if (heldAmplitudes_.size() != size) {
        heldAmplitudes_.assign(size, 0.0);
    }
    for (std::size_t k = 1; k + 1 < size; ++k) {
        heldAmplitudes_[k] = std::max(heldAmplitudes_[k], l.amplitudeNear(static_cast<int>(k)));
    }
}

std::optional<double> SpectrumExtras::heldDbfs(int bin) const {
    if (!peak_.on() || bin < 1 || static_cast<std::size_t>(bin) + 1 >= heldAmplitudes_.size() ||
        !(heldAmplitudes_[static_cast<std::size_t>(bin)] > 0.0)) {
        return std::nullopt;
    }
    return 20.0 * std::log10(heldAmplitudes_[static_cast<std::size_t>(bin)] / scale_.fullScalePeak);
}

std::optional<MarkerDifference> SpectrumExtras::markerDifference() const {
    return measure::markerDifference(markers_, [this](int bin) -> std::optional<double> {
        if (samples_.empty()) {
            return std::nullopt;
        }
        return levels().dbfsNear(bin - 1);
    });
}

void SpectrumExtras::land(std::uint64_t serial, const std::string& source, const double* values,
                          int half, std::span<const double> samples,
                          const state::SampleScale& scale) {
    if (serial_ == serial || values == nullptr || half <= 0) {
        return;
    }
    serial_ = serial;
    if (source != source_) {
        average_.restart();
        peak_.reset();
        heldAmplitudes_.clear();
        source_ = source;
    }
    live_.assign(values, values + half + 1);
    live_[0] = 0.0;
    samples_.assign(samples.begin(), samples.end());
    scale_ = scale;
    levels_.reset();
    average_.add(values, half);
    peak_.add(values, half);
    holdLevels();
    for (const auto& listener : listeners_) {
        listener();
    }
}

} // namespace zentrova::measure
