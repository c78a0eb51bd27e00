#pragma once
// The signal the live tests play into the test sink: a float WAV file of two channels
// at 48 kHz whose every tone is known.

#include <cmath>
#include <filesystem>
#include <string>

#include "formats/wav_writer.h"
#include "tests/support/temp_dir.h"

namespace zentrova::testing {

struct PlayedTone {
    double hz;
    double dbfs;
    double h2dbc; // the second harmonic against the tone
};

// Channel 1: 997 Hz at -1 dBFS with h2 at -60 dBc; channel 2: 3 kHz at -10 dBFS, clean.
inline constexpr PlayedTone kChannel1{997.0, -1.0, -60.0};
inline constexpr PlayedTone kChannel2{3000.0, -10.0, -200.0};
inline constexpr double kPlayedRate = 48000.0;

inline double toneAt(const PlayedTone& t, long i) {
    const double a = std::pow(10.0, t.dbfs / 20.0);
    const double w = 2 * M_PI * t.hz / kPlayedRate;
    return a * (std::sin(w * i) + std::pow(10.0, t.h2dbc / 20.0) * std::sin(2 * w * i + 0.3));
}

// Writes `seconds` of the two channels as 32-bit float.
inline std::filesystem::path writePlayedSignal(const TempDir& dir, double seconds) {
    const auto frames = static_cast<long>(seconds * kPlayedRate);
    std::string bytes = formats::wavHeader(formats::WavEncoding::Float32, 2,
                                           static_cast<std::uint32_t>(kPlayedRate),
                                           static_cast<std::uint64_t>(frames));
    for (long i = 0; i < frames; ++i) {
        const double frame[] = {toneAt(kChannel1, i), toneAt(kChannel2, i)};
        formats::appendWavSamples(bytes, formats::WavEncoding::Float32, frame);
    }
    dir.write("played.wav", bytes);
    return dir / "played.wav";
}

} // namespace zentrova::testing
