#pragma once
// What is known of the batch in Samples beyond its values, for whoever reads numbers
// off the plots: whether a batch has landed at all, where it came from, when it was
// taken or read, and at which rate it was sampled. The unit's acquisition and the
// disk playback fill it as a batch lands; redrawing the same batch leaves it alone.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/sample_scale.h"

#include "state/zentrova_module1.h"
#include "toolkit/platform_services.h"

namespace zentrova::state {

struct ShownBatch {
    bool taken = false;
    // Counts the batches that have landed, so that a redraw of the same batch can be
    // told from a new one.
    std::uint64_t serial = 0;
    // The played file's name, or the unit's kind ("P-Zentrova unit").
    std::string source;
    // What tells this source from another of the same name: a played file's slot and
    // whole path, the unit's port, the sound card's input.
    std::string origin;
    // The scale caption pair (0..4) whose rate the batch was sampled at; none when the
    // rate is unknown (a Marvix or simulation file, no unit kind chosen).
    std::optional<int> scalePair;
    // Samples of the recording per sample of the batch: 2 when a file of one byte a
    // sample is played two bytes a sample (every second byte), else 1.
    int stride = 1;
    // The rate in Hz of a batch whose rate no caption pair gives (a WAV file's).
    std::optional<double> rateHz;
    toolkit::DateTime when{};
    // The batch as its source gives it, in the source's own units, where that is finer
    // than the 8-bit Samples the plots draw (a WAV file, the sound card); empty when
    // Samples is the batch itself (the unit and its files). `scale` says what the
    // values mean.
    std::vector<double> values;
    SampleScale scale;

    // Whether the display was amplified when the batch was last analysed; the
    // analysis' values of bins 1..N/2 before clipping are then in `unclipped`.
    bool amplified = false;
    // Whether the spectrum was drawn as the average of the last batches rather than as
    // this batch (Magnitude keeps the batch's own values): what the plot shows is then in
    // `unclipped` too.
    bool showsAverage = false;
    std::array<double, kArrayRoom / 2 + 1> unclipped{};
};

} // namespace zentrova::state
