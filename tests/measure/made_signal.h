#pragma once
// Batches made from lines whose frequencies, amplitudes and phases are chosen, plus
// Gaussian noise of a chosen spread, optionally coloured and quantised: signals whose
// truth is known, for the measurements to be held against.

#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

namespace zentrova::measure::testing {

struct MadeLine {
    double bin = 0.0;
    double amplitude = 0.0; // peak
    std::optional<double> phase; // random when empty
};

struct MadeSignal {
    int samples = 1024;
    double dc = 127.5;
    std::vector<MadeLine> lines;
    double noise = 0.0;    // standard deviation of the noise as it reaches the samples
    double lowPass = 0.0;  // the noise through y = a y + e (0 white), scaled to `noise`
    bool quantise = true;  // rounded to whole codes
    std::optional<double> lowest; // clipped at the rails
    std::optional<double> highest;

    std::vector<double> make(unsigned seed) const {
        std::mt19937 gen(seed);
        std::uniform_real_distribution<double> anyPhase(0.0, 2.0 * std::numbers::pi);
        std::normal_distribution<double> gauss(0.0, 1.0);
        std::vector<double> x(static_cast<std::size_t>(samples), dc);
        for (const MadeLine& l : lines) {
            const double p = l.phase ? *l.phase : anyPhase(gen);
            for (int k = 0; k < samples; ++k) {
                x[static_cast<std::size_t>(k)] +=
                    l.amplitude * std::cos(2.0 * std::numbers::pi * l.bin * k / samples + p);
            }
        }
        double y = 0.0;
        for (double& v : x) {
            if (noise > 0.0) {
                y = lowPass * y + gauss(gen) * std::sqrt(1.0 - lowPass * lowPass);
                v += noise * y;
            }
            if (quantise) {
                v = std::round(v);
            }
            if (lowest) {
                v = std::max(v, *lowest);
            }
            if (highest) {
                v = std::min(v, *highest);
            }
        }
        return x;
    }
};

inline double fromDbc(double amplitude, double dbc) {
    return amplitude * std::pow(10.0, dbc / 20.0);
}

} // namespace zentrova::measure::testing
