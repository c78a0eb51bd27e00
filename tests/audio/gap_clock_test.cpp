// Samples the server only held back, against samples it lost: the stream's lag behind
// the machine's clock, for made timings of a stream read in 10 ms pieces.

#include <gtest/gtest.h>

#include <vector>

#include "audio/gap_clock.h"

namespace zentrova::audio {
namespace {

using Verdict = GapClock::Verdict;
constexpr double kRate = 48000;

// A stream read every 10 ms: `stall` seconds from `at` with nothing read, then what was
// held back read in 10 ms pieces at twice the rate, `lost` seconds of it never coming;
// `ppm` the card's clock against the machine's, `jitter` each read's lateness.
struct Timing {
    const char* what;
    double seconds;
    double ppm = 0;
    double at = -1, stall = 0, lost = 0;
    double jitter = 0;
    bool anyLost;
};

std::vector<Verdict> verdicts(const Timing& t) {
    GapClock clock(kRate);
    std::vector<Verdict> out;
    double frames = 0;
    double held = 0;
    const double cardRate = kRate * (1 + t.ppm * 1e-6);
    bool stalled = false;
    for (double s = 0; s < t.seconds; s += 0.01) {
        const bool inStall = t.at >= 0 && s >= t.at && s < t.at + t.stall;
        if (inStall) {
            held += 0.01 * cardRate;
            stalled = true;
            continue;
        }
        if (stalled) {
            held -= t.lost * cardRate; // what the server let go
            stalled = false;
        }
        double piece = 0.01 * cardRate;
        if (held > 0) {
            const double extra = std::min(held, 0.01 * cardRate);
            piece += extra;
            held -= extra;
        }
        frames += piece;
        const double late =
            t.jitter * static_cast<double>((static_cast<long long>(s * 100) * 7919) % 10) / 10.0;
        out.push_back(clock.look(s + late, static_cast<std::uint64_t>(frames)));
    }
    return out;
}

TEST(GapClock, TellsLostSamplesFromHeldBackOnes) {
    const Timing cases[] = {
        {"steady", 60, 0, -1, 0, 0, 0, false},
        {"reads up to 30 ms late", 60, 0, -1, 0, 0, 0.03, false},
        {"a card 200 ppm slow for an hour", 3600, -200, -1, 0, 0, 0.005, false},
        {"a card 200 ppm fast for an hour", 3600, 200, -1, 0, 0, 0.005, false},
        {"1.5 s held back, all read", 20, 0, 5, 1.5, 0, 0, false},
        {"3 s stalled, 1 s of it lost", 20, 0, 5, 3, 1, 0, true},
        {"0.3 s lost in a 0.5 s stall", 20, 0, 5, 0.5, 0.3, 0.005, true},
        {"a card 200 ppm slow, 0.5 s lost after 30 min", 2400, -200, 1800, 1, 0.5, 0, true},
    };
    for (const Timing& t : cases) {
        const std::vector<Verdict> v = verdicts(t);
        const long lost = std::count(v.begin(), v.end(), Verdict::Lost);
        EXPECT_EQ(lost, t.anyLost ? 1 : 0) << t.what;
        // Nothing is vouched for while the stream is behind: after a loss is found, the
        // looks are sound again.
        if (t.anyLost) {
            const auto found = std::find(v.begin(), v.end(), Verdict::Lost);
            EXPECT_EQ(std::count(found + 1, v.end(), Verdict::Unsure), 0) << t.what;
            EXPECT_NE(std::find(v.begin(), found, Verdict::Unsure), found)
                << t.what << ": the looks during the catch-up were not held";
        }
    }
}

// An input that pauses (suspended, or its device stopped a while) leaves a gap too.
TEST(GapClock, AnInputThatPausesIsAGap) {
    GapClock clock(kRate);
    double frames = 0;
    for (double s = 0; s < 5; s += 0.01) {
        frames += 0.01 * kRate;
        EXPECT_EQ(clock.look(s, static_cast<std::uint64_t>(frames)), Verdict::Sound);
    }
    // 0.5 s without a sample, then the stream goes on.
    std::vector<Verdict> after;
    for (double s = 5.5; s < 7; s += 0.01) {
        frames += 0.01 * kRate;
        after.push_back(clock.look(s, static_cast<std::uint64_t>(frames)));
    }
    EXPECT_EQ(std::count(after.begin(), after.end(), Verdict::Lost), 1);
    EXPECT_EQ(after.back(), Verdict::Sound);
}

} // namespace
} // namespace zentrova::audio
