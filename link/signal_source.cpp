#include "link/signal_source.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace zentrova::link {

namespace {

struct Tone {
    double hertz;
    double amplitude; // converter steps
};

const std::vector<Tone>& tonesOf(int channel) {
    static const std::vector<Tone> first{
        {20250.0, 98.0}, {40500.0, 14.0}, {60750.0, 33.0}, {101250.0, 20.0}};
    static const std::vector<Tone> second{
        {3200.0, 72.9}, {9600.0, -8.1}, {16000.0, 2.9}, {22400.0, -1.5}, {45000.0, 10.0}};
    return channel == 2 ? second : first;
}

// A small repeatable noise generator (xorshift32), uniform in [-0.5, 0.5).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 4294967296.0 - 0.5;
    }

private:
    std::uint32_t state_;
};

constexpr double kMidScale = 128.0;
constexpr double kNoiseSteps = 1.5;

} // namespace

void BuiltInSignal::record(int channel, double sampleRate, std::span<std::uint8_t> tape) const {
    const auto& tones = tonesOf(channel);
    Noise noise(0x2545F491u + static_cast<std::uint32_t>(channel));
    for (std::size_t i = 0; i < tape.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double value = kMidScale;
        for (const auto& tone : tones) {
            value += tone.amplitude * std::sin(2.0 * std::numbers::pi * tone.hertz * t);
        }
        value += kNoiseSteps * (noise.next() + noise.next());
        tape[i] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    }
}

} // namespace zentrova::link
