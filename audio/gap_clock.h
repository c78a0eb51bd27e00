#pragma once
// Telling samples the server lost from samples it only held back. A recording stream
// whose reader falls behind by more than the server keeps loses samples without a
// word: what comes next is simply later. The stream's lag behind the machine's clock
// (the time that has passed, in frames, less the frames that came) shows it: while
// samples are only held back, the lag comes back to its usual level as they are read;
// when samples were lost (or the input paused), it settles higher by as many. The lag
// is looked at each time the reader has read everything there is; its usual level
// follows the sound card's clock as it drifts against the machine's.
//
// Example:
//     GapClock clock(48000);
//     switch (clock.look(seconds, framesSoFar)) { ... }

#include <cstdint>

namespace zentrova::audio {

class GapClock {
public:
    enum class Verdict {
        Sound,  // every sample so far came
        Unsure, // the stream is behind: held back or lost, the next looks will tell
        Lost,   // samples went missing since the last sound look
    };

    explicit GapClock(double rate);

    // The stream has brought `frames` in all by `seconds` on a steady clock, and nothing
    // more is there to read.
    Verdict look(double seconds, std::uint64_t frames);

    // How much higher than usual the lag must be to be more than the stream's jitter.
    static constexpr double kToleranceSeconds = 0.1;
    // A high lag that stops coming down (by this much a look, as a reader catching up
    // on held-back samples brings it down) is samples lost.
    static constexpr double kComingDownSeconds = 0.002;

private:
    double rate_;
    bool started_ = false;
    double usual_ = 0.0; // the lag's usual level, in frames
    double lastSeconds_ = 0.0;
    bool behind_ = false;
    double lastLag_ = 0.0;
};

} // namespace zentrova::audio
