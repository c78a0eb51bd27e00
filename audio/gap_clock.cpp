#include "audio/gap_clock.h"

#include <algorithm>

namespace zentrova::audio {

namespace {
// The usual level follows a lag that rises slowly (a sound card slower than the
// machine's clock) within about this time.
constexpr double kFollowSeconds = 10.0;
} // namespace

GapClock::GapClock(double rate) : rate_(rate) {}

GapClock::Verdict GapClock::look(double seconds, std::uint64_t frames) {
    const double lag = seconds * rate_ - static_cast<double>(frames);
    const double passed = std::max(0.0, seconds - lastSeconds_);
    lastSeconds_ = seconds;
    if (!started_) {
        started_ = true;
        usual_ = lag;
        return Verdict::Sound;
    }
    if (lag <= usual_ + kToleranceSeconds * rate_) {
        behind_ = false;
        // A stream that came sooner than before sets the usual level; one that comes a
        // little later each time (the card's clock slower) moves it slowly.
        usual_ =
            lag < usual_ ? lag : usual_ + (lag - usual_) * std::min(1.0, passed / kFollowSeconds);
        return Verdict::Sound;
    }
    if (!behind_) {
        behind_ = true;
        lastLag_ = lag;
        return Verdict::Unsure;
    }
    const bool stillComingDown = lag < lastLag_ - kComingDownSeconds * rate_;
    lastLag_ = lag;
    if (stillComingDown) {
        return Verdict::Unsure;
    }
    behind_ = false;
    usual_ = lag; // what follows is measured from here
    return Verdict::Lost;
}

} // namespace zentrova::audio
