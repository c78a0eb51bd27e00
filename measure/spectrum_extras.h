#pragma once
// What the spectrum can show beyond the batch in hand, each off until the user asks for
// it: the power average of the last 4, 16 or 64 batches, the largest value each bin has
// reached (peak hold), and two markers whose difference is read in frequency and in dB.
// Every dB figure comes from the lines' true levels (line_level.h), taken from the
// batch's samples; the average and peak hold of the plotted values stay as the plot
// draws them.
//
// Spectra are indexed by bin as the analysis' Magnitude is: bin 1 holds the constant
// term, bins 1..half are the spectrum's. Everything here works on the analysis' values
// before any clipping of the display.
//
// Example:
//     SpectrumExtras extras;
//     extras.setAverageLength(16);
//     extras.land(serial, "P-Zentrova unit/0", magnitude, 512, samples, scale); // once per batch
//     const double* shown = extras.averaged();                                  // bins 1..512

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "measure/line_level.h"
#include "measure/markers.h"
#include "measure/peak_hold.h"
#include "measure/spectrum_average.h"
#include "state/sample_scale.h"

namespace zentrova::measure {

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
    // The highest true level (dBFS) each bin (from 0 at DC) has held, while peak hold is on.
    std::optional<double> heldDbfs(int bin) const;

    Markers& markers() { return markers_; }
    const Markers& markers() const { return markers_; }
    void clearMarkers() { markers_ = {}; }
    // The markers' difference, their levels the lines' true levels.
    std::optional<MarkerDifference> markerDifference() const;

    // Whether anything changes what the spectrum draws: the average, peak hold or a
    // marker. With none of them, the spectrum is drawn as the batch alone gives it.
    bool shapesPlot() const {
        return average_.length() > 0 || peak_.on() || markers_.a || markers_.b;
    }

    // Takes a batch's values (bins 1..half) and its samples in, once per serial. A batch
    // from another source (`source`: where it came from, at which rate, from which slot
    // and channel) starts the average and peak hold again, so that neither mixes two
    // signals. Calls every listener after taking it in.
    void land(std::uint64_t serial, const std::string& source, const double* values, int half,
              std::span<const double> samples = {},
              const state::SampleScale& scale = state::SampleScale::eightBit());
    // The values of the batch last taken in (indexed by bin); nullptr before any.
    const double* live() const { return live_.empty() ? nullptr : live_.data(); }
    int half() const { return live_.empty() ? 0 : static_cast<int>(live_.size()) - 1; }
    const std::string& source() const { return source_; }
    // The true levels of the batch last taken in; empty before any, or when it came
    // without its samples.
    const LineLevels& levels() const;

    // Whether the spectrum was last drawn with extras: the next drawing clears them
    // away first, whatever the plot's own clearing leaves between its lines.
    bool drawnWithExtras() const { return drawnWithExtras_; }
    void noteDrawn(bool withExtras) { drawnWithExtras_ = withExtras; }

    // Called after each new batch is taken in.
    void listen(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

private:
    void holdLevels();

    SpectrumAverage average_;
    PeakHold peak_;
    std::vector<double> heldAmplitudes_; // by bin from 0, while peak hold is on
    Markers markers_;
    std::optional<std::uint64_t> serial_;
    std::string source_;
    std::vector<double> live_;
    std::vector<double> samples_;
    state::SampleScale scale_;
    mutable std::optional<LineLevels> levels_;
    std::vector<std::function<void()>> listeners_;
    bool drawnWithExtras_ = false;
};

} // namespace zentrova::measure
