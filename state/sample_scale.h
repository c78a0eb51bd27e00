#pragma once
// What a batch's sample values mean: the full scale and the code step of the source
// that gave them. The unit and its three file formats give 8-bit counts (0 to 255, the
// middle at 127.5); a WAV file or the sound card gives signed integers of its own width
// or floating-point values where full scale is ±1.0. Whatever reads levels off a batch
// (dBFS, ENOB, the quantisation floor, clipping) takes them from here, so that its
// figures follow the source.
//
// Example:
//     const SampleScale s = SampleScale::signedInteger(16);
//     const double dbfs = 20 * std::log10(amplitude / s.fullScalePeak);

#include <cmath>

namespace zentrova::state {

struct SampleScale {
    // The amplitude of a full-scale sine, in sample units: 0 dBFS.
    double fullScalePeak = 127.5;
    // The value of a silent input.
    double midpoint = 127.5;
    // One code, in sample units; 0 for floating-point samples, which have no code step
    // worth counting.
    double step = 1.0;
    // The rails: a sample at either may have been clipped.
    double lowest = 0.0;
    double highest = 255.0;
    // The converter's width in bits; 0 for floating-point samples.
    int bits = 8;

    // The converter's full-scale range in sample units (IEEE Std 1241's FSR): from the
    // lowest code to one step past the highest, or 2.0 for floating-point samples.
    double fullScaleRange() const { return bits > 0 ? std::ldexp(step, bits) : 2.0; }
    bool isFloat() const { return bits == 0; }

    // The unit's 8-bit counts.
    static constexpr SampleScale eightBit() { return {}; }
    // Signed integers of `width` bits (16, 24, 32), as WAV files and the sound card
    // give them: full scale is 2^(width-1).
    static SampleScale signedInteger(int width) {
        const double half = std::ldexp(1.0, width - 1);
        return {half, 0.0, 1.0, -half, half - 1.0, width};
    }
    // Floating-point samples: full scale is ±1.0.
    static constexpr SampleScale floating() { return {1.0, 0.0, 0.0, -1.0, 1.0, 0}; }
};

} // namespace zentrova::state
