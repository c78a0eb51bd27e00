#pragma once
// What the spectrum can show beyond the batch in hand, each off until the user asks for
// it: the power average of the last 4, 16 or 64 batches, the largest value each bin has
// reached (peak hold), and two markers whose difference is read in frequency and in dB.
//
// Spectra are indexed by bin as the analysis' Magnitude is: bin 1 holds the constant
// term, bins 1..half are the spectrum's. Everything here works on the analysis' values
// before any clipping of the display.
//
// Example:
//     SpectrumExtras extras;
//     extras.setAverageLength(16);
//     extras.land(serial, "P-Zentrova unit/0", magnitude, 512);  // once per new batch
//     const double* shown = extras.averaged();                   // bins 1..512

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "measure/measurement.h"

namespace zentrova::measure {

// The average lengths offered, in batches; 0 is off.
inline constexpr int kAverageLengths[] = {0, 4, 16, 64};

// The power average of the last `length` spectra: each bin is the square root of the
// mean of its squared values, so a steady line keeps its value and the noise's spread
// shrinks with the batches averaged.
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

// Per bin, the largest value since it was switched on or reset.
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

// The averages of measurements over the last `length` batches, taken as the spectrum
// average takes its bins: powers and power ratios are averaged, then given in dB again;
// the frequency and the DC level are plain means. A figure that was a bound in any
// batch stays a bound.
class MeasurementAverage {
public:
    void setLength(int batches);
    int length() const { return length_; }
    void restart() { kept_.clear(); }
    void add(const Measurement& m);
    int count() const { return static_cast<int>(kept_.size()); }
    // The average of what was added; nullopt while nothing was.
    std::optional<Measurement> value() const;

private:
    int length_ = 0;
    std::vector<Measurement> kept_; // oldest first
};

struct Markers {
    std::optional<int> a; // bins
    std::optional<int> b;
};

// The difference between the markers: B's frequency (or bin) less A's, and B's level
// against A's in dB (20 log10 of the value ratio; nullopt where either value is 0).
struct MarkerDifference {
    double bins = 0.0;
    std::optional<double> db;
};
std::optional<MarkerDifference> markerDifference(const Markers& markers, const double* values);

// What the spectrum adds: the average, peak hold and markers, with the batch last taken
// in. The spectrum's owner hands it each batch once (`land`); redrawing the same batch
// hands in the same serial and changes nothing.
class SpectrumExtras {
public:
    void setAverageLength(int batches);
    int averageLength() const { return average_.length(); }
    void restartAverage() { average_.restart(); }
    int averagedCount() const { return average_.count(); }
    // The average while it is on and holds a batch; nullptr otherwise.
    const double* averaged() const { return average_.length() > 0 ? average_.values() : nullptr; }

    // Switching it on or resetting it starts from the batch in hand.
    void setPeakHold(bool on);
    bool peakHold() const { return peak_.on(); }
    void resetPeakHold();
    const double* held() const { return peak_.values(); }

    Markers& markers() { return markers_; }
    const Markers& markers() const { return markers_; }
    void clearMarkers() { markers_ = {}; }

    // Whether anything changes what the spectrum draws: the average, peak hold or a
    // marker. With none of them, the spectrum is drawn as the batch alone gives it.
    bool shapesPlot() const {
        return average_.length() > 0 || peak_.on() || markers_.a || markers_.b;
    }

    // Takes a batch's values (bins 1..half) in, once per serial. A batch from another
    // source (`source`: where it came from and at which rate) starts the average again,
    // so that no average mixes two signals. Calls every listener after taking it in.
    void land(std::uint64_t serial, const std::string& source, const double* values, int half);
    // The values of the batch last taken in (indexed by bin); nullptr before any.
    const double* live() const { return live_.empty() ? nullptr : live_.data(); }
    int half() const { return live_.empty() ? 0 : static_cast<int>(live_.size()) - 1; }

    // Whether the spectrum was last drawn with extras: the next drawing clears them
    // away first, whatever the plot's own clearing leaves between its lines.
    bool drawnWithExtras() const { return drawnWithExtras_; }
    void noteDrawn(bool withExtras) { drawnWithExtras_ = withExtras; }

    // Called after each new batch is taken in.
    void listen(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

private:
    SpectrumAverage average_;
    PeakHold peak_;
    Markers markers_;
    std::optional<std::uint64_t> serial_;
    std::string source_;
    std::vector<double> live_;
    std::vector<std::function<void()>> listeners_;
    bool drawnWithExtras_ = false;
};

} // namespace zentrova::measure
