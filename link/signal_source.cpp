#include "link/signal_source.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "link/xorshift.h"

namespace zentrova::link {

namespace {

struct Tone {
    double hertz;
    double amplitude; // converter steps
};

const std::vector<Tone>& tonesOf(int channel) {
    static const std::vector<Tone> first{
        {20000.0, 98.0}, {40000.0, 14.0}, {60000.0, 33.0}, {100000.0, 20.0}};
    static const std::vector<Tone> second{
        {3200.0, 72.9}, {9600.0, -8.1}, {16000.0, 2.9}, {22400.0, -1.5}, {45000.0, 10.0}};
    return channel == 2 ? second : first;
}

// Uniform noise in [-0.5, 0.5).
double noiseOf(Xorshift32& random) {
    return static_cast<double>(random.next()) / 4294967296.0 - 0.5;
}

constexpr double kMidScale = 128.0;
constexpr double kNoiseSteps = 1.5;

} // namespace

void BuiltInSignal::record(int channel, double sampleRate, std::span<std::uint8_t> tape) const {
    const auto& tones = tonesOf(channel);
    Xorshift32 random(0x2545F491u + static_cast<std::uint32_t>(channel));
    for (std::size_t i = 0; i < tape.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double value = kMidScale;
        for (const auto& tone : tones) {
            value += tone.amplitude * std::sin(2.0 * std::numbers::pi * tone.hertz * t);
        }
        value += kNoiseSteps * (noiseOf(random) + noiseOf(random));
        tape[i] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    }
}

} // namespace zentrova::link
