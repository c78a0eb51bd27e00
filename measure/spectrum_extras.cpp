#include "measure/spectrum_extras.h"

#include <algorithm>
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
    if (held_.size() != size) {
        held_.assign(values, values + size);
        held_[0] = 0.0;
        return;
    }
    for (std::size_t b = 1; b < size; ++b) {
        held_[b] = std::max(held_[b], values[b]);
    }
}

namespace {

// A figure's power ratio and back again. `sign` is +1 for figures given as the ratio
// itself in dB (THD, a level), -1 for those given as its inverse (SNR, SINAD, SFDR).
double power(double db, double sign) {
    return std::pow(10.0, sign * db / 10.0);
}

double decibels(double ratio, double sign) {
    return sign * 10.0 * std::log10(ratio);
}

Figure averageFigure(const std::vector<Measurement>& kept, Figure Measurement::*figure,
                     double sign) {
    double sum = 0.0;
    Bound bound = Bound::Reading;
    for (const Measurement& m : kept) {
        const Figure& f = m.*figure;
        sum += power(f.value, sign);
        if (f.bound != Bound::Reading) {
            bound = f.bound;
        }
    }
    return {decibels(sum / static_cast<double>(kept.size()), sign), bound};
}

} // namespace

void MeasurementAverage::setLength(int batches) {
    length_ = std::max(batches, 0);
    kept_.clear();
}

void MeasurementAverage::add(const Measurement& m) {
    if (length_ == 0) {
        kept_.assign(1, m);
        return;
    }
    if (!kept_.empty() && (kept_.front().samples != m.samples ||
                           kept_.front().harmonics.size() != m.harmonics.size())) {
        kept_.clear();
    }
    if (kept_.size() == static_cast<std::size_t>(length_)) {
        kept_.erase(kept_.begin());
    }
    kept_.push_back(m);
}

std::optional<Measurement> MeasurementAverage::value() const {
    if (kept_.empty()) {
        return std::nullopt;
    }
    if (kept_.size() == 1) {
        return kept_.front();
    }
    const double n = static_cast<double>(kept_.size());
    Measurement out = kept_.back();
    double bin = 0.0;
    double dc = 0.0;
    double level = 0.0;
    double hz = 0.0;
    for (const Measurement& m : kept_) {
        bin += m.fundamentalBin;
        dc += m.dc;
        level += power(m.fundamentalDbfs, 1.0);
        hz += m.fundamentalHz.value_or(0.0);
    }
    out.fundamentalBin = bin / n;
    out.dc = dc / n;
    out.fundamentalDbfs = decibels(level / n, 1.0);
    if (out.fundamentalHz) {
        out.fundamentalHz = hz / n;
    }
    out.thdDb = averageFigure(kept_, &Measurement::thdDb, 1.0);
    out.thdPercent = {100.0 * std::sqrt(power(out.thdDb.value, 1.0)), out.thdDb.bound};
    out.snrDb = averageFigure(kept_, &Measurement::snrDb, -1.0);
    out.sinadDb = averageFigure(kept_, &Measurement::sinadDb, -1.0);
    out.sfdrDb = averageFigure(kept_, &Measurement::sfdrDb, -1.0);
    out.enobBits = {(out.sinadDb.value - 1.76) / 6.02, out.sinadDb.bound};
    for (std::size_t h = 0; h < out.harmonics.size(); ++h) {
        double sum = 0.0;
        int counted = 0;
        Bound bound = Bound::Reading;
        double hbin = 0.0;
        for (const Measurement& m : kept_) {
            const Harmonic& k = m.harmonics[h];
            hbin += k.bin;
            if (k.dbc) {
                sum += power(k.dbc->value, 1.0);
                ++counted;
                if (k.dbc->bound != Bound::Reading) {
                    bound = k.dbc->bound;
                }
            }
        }
        Harmonic& o = out.harmonics[h];
        o.bin = hbin / n;
        if (o.hz && out.fundamentalHz && out.fundamentalBin > 0.0) {
            o.hz = o.bin * (*out.fundamentalHz / out.fundamentalBin);
        }
        if (counted > 0) {
            o.dbc = Figure{decibels(sum / counted, 1.0), bound};
        } else {
            o.dbc.reset();
        }
    }
    return out;
}

std::optional<MarkerDifference> markerDifference(const Markers& markers, const double* values) {
    if (!markers.a || !markers.b) {
        return std::nullopt;
    }
    MarkerDifference d;
    d.bins = *markers.b - *markers.a;
    if (values != nullptr) {
        const double a = values[*markers.a];
        const double b = values[*markers.b];
        if (a > 0.0 && b > 0.0) {
            d.db = 20.0 * std::log10(b / a);
        }
    }
    return d;
}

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
        peak_.add(live(), half());
    }
}

void SpectrumExtras::resetPeakHold() {
    peak_.reset();
    peak_.add(live(), half());
}

void SpectrumExtras::land(std::uint64_t serial, const std::string& source, const double* values,
                          int half) {
    if (serial_ == serial || values == nullptr || half <= 0) {
        return;
    }
    serial_ = serial;
    if (source != source_) {
        average_.restart();
        source_ = source;
    }
    live_.assign(values, values + half + 1);
    live_[0] = 0.0;
    average_.add(values, half);
    peak_.add(values, half);
    for (const auto& listener : listeners_) {
        listener();
    }
}

} // namespace zentrova::measure
