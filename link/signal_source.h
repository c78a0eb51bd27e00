#pragma once
// What the simulated unit samples: a recording of each input channel as the unit's
// eight-bit converter gives it.

#include <cstdint>
#include <span>

namespace zentrova::link {

class SignalSource {
public:
    virtual ~SignalSource() = default;
    // Fills tape[i] with the converted input of a channel (1 or 2) at time
    // i / sampleRate seconds.
    virtual void record(int channel, double sampleRate, std::span<std::uint8_t> tape) const = 0;
};

// The built-in test signal, free of any anti-alias filter, as on a real unit:
// channel 1 a 20 kHz wave with a square wave's odd harmonics (3rd, 5th) and a
// touch of the 2nd, so that at P-Zentrova's Normal rate the 5th stands under the
// 100 kHz mark, at Slow the fundamental under 20 kHz, and at V.Slow it folds down to
// about 3 kHz, the aliasing the sampling caution warns of; channel 2 a 3.2 kHz triangle wave with a weak 45 kHz tone. Both sit
// around mid-scale 128 with about one step of noise.
class BuiltInSignal : public SignalSource {
public:
    void record(int channel, double sampleRate, std::span<std::uint8_t> tape) const override;
};

} // namespace zentrova::link
