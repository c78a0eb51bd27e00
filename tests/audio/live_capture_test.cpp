// The sound card through a real sound server started by the test: a made signal played
// into a null sink and recorded from its monitor, measured against what was played;
// and the faults a live stream has (no server, an input that is not there or goes, the
// server stopped mid-run), each said with what to do.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

#include "audio/audio_messages.h"
#include "audio/capture_stream.h"
#include "audio/input_list.h"
#include "audio/pulse_connection.h"
#include "measure/measurement.h"
#include "tests/audio/played_signal.h"
#include "tests/audio/sound_server.h"
#include "toolkit/failure.h"

namespace zentrova::audio {
namespace {

using namespace std::chrono_literals;
using testing::kTestMonitor;

class LiveCapture : public ::testing::Test {
protected:
    void SetUp() override { ZENTROVA_NEED_SOUND_SERVER(server); }

    // A batch from well inside the played signal.
    LiveBatch steadyBatch(CaptureStream& s) {
        for (int i = 0; i < 8; ++i) {
            s.waitOldest(2000ms);
        }
        return s.waitOldest(2000ms);
    }

    testing::SoundServer server;
    testing::TempDir dir;
};

TEST_F(LiveCapture, TheInputsListTheTestSinksMonitorDefaultFirst) {
    PulseConnection c;
    const std::vector<AudioInput> inputs = listInputs(c);
    ASSERT_FALSE(inputs.empty());
    EXPECT_TRUE(inputs.front().isDefault);
    const auto monitor = std::find_if(inputs.begin(), inputs.end(),
                                      [](const AudioInput& in) { return in.name == kTestMonitor; });
    ASSERT_NE(monitor, inputs.end());
    EXPECT_TRUE(monitor->monitor);
    EXPECT_EQ(monitor->channels, 2);
    EXPECT_EQ(monitor->rate, 48000u);
    EXPECT_EQ(inputLine(*monitor).rfind(std::string(kTestMonitor) + "\t", 0), 0u);
    EXPECT_EQ(findInput(c, "").name, inputs.front().name);
}

// What was played comes back at full resolution: the frequency within 0.01 bin, the
// level within 0.2 dB and the made harmonic within 1 dB, on each channel its own tone.
TEST_F(LiveCapture, AMadeToneIsMeasuredAsItWasPlayed) {
    server.play(testing::writePlayedSignal(dir, 20.0));
    PulseConnection c;
    const AudioInput input = findInput(c, kTestMonitor);
    for (const auto& [channel, tone] :
         {std::pair{0, testing::kChannel1}, std::pair{1, testing::kChannel2}}) {
        CaptureStream s(c, input, {48000, channel, 1024, 16});
        const LiveBatch b = steadyBatch(s);
        ASSERT_EQ(b.values.size(), 1024u);
        EXPECT_TRUE(b.followsPrevious);
        const state::SampleScale scale = scaleOf(s.format());
        const measure::Measurement m = measure::measureBatch(b.values, 48000.0, scale);
        const double bin = tone.hz * 1024 / 48000;
        EXPECT_NEAR(m.fundamentalBin.value, bin, 0.01) << "channel " << channel + 1;
        EXPECT_NEAR(m.fundamentalDbfs.value, tone.dbfs, 0.2) << "channel " << channel + 1;
        if (channel == 0) {
            ASSERT_GE(m.harmonics.size(), 1u);
            EXPECT_EQ(m.harmonics[0].order, 2);
            EXPECT_NEAR(m.harmonics[0].dbc.value, tone.h2dbc, 1.0);
        }
        EXPECT_EQ(s.dropped(), 0);
    }
}

TEST_F(LiveCapture, ConsecutiveBatchesAreOneStretchOfTheSignal) {
    server.play(testing::writePlayedSignal(dir, 20.0));
    PulseConnection c;
    CaptureStream s(c, findInput(c, kTestMonitor), {48000, 0, 1024, 16});
    const LiveBatch first = steadyBatch(s);
    const LiveBatch second = s.waitOldest(2000ms);
    ASSERT_TRUE(second.followsPrevious);
    // The two batches together are 2048 samples of the one tone: its phase runs on.
    std::vector<double> both = first.values;
    both.insert(both.end(), second.values.begin(), second.values.end());
    const measure::Measurement m =
        measure::measureBatch(both, 48000.0, state::SampleScale::floating());
    EXPECT_NEAR(m.fundamentalDbfs.value, testing::kChannel1.dbfs, 0.2);
    EXPECT_NEAR(m.harmonics[0].dbc.value, testing::kChannel1.h2dbc, 1.0);
}

// A reader held up longer than the server keeps samples for: what the server let go is
// never glued into a batch. Every batch given out is one stretch of the pure tone on
// channel 2 (each sample follows from the two before it), the batches that followed
// one another join without a break, and the drop is counted.
TEST_F(LiveCapture, SamplesLostWhileTheReaderWasHeldUpAreNeverGluedIntoABatch) {
    server.play(testing::writePlayedSignal(dir, 30.0));
    PulseConnection c;
    CaptureStream s(c, findInput(c, kTestMonitor), {48000, 1, 1024, 1000});
    steadyBatch(s);
    {
        PulseConnection::Lock heldUp(c);
        std::this_thread::sleep_for(3500ms);
    }
    std::this_thread::sleep_for(1000ms);
    const double k = 2 * std::cos(2 * M_PI * testing::kChannel2.hz / testing::kPlayedRate);
    const auto breakAt = [k](const std::vector<double>& v) {
        for (std::size_t i = 2; i < v.size(); ++i) {
            if (std::fabs(v[i] - (k * v[i - 1] - v[i - 2])) > 1e-5) {
                return static_cast<long>(i);
            }
        }
        return -1L;
    };
    std::vector<double> previous;
    int batches = 0;
    while (auto b = s.takeOldest()) {
        EXPECT_EQ(breakAt(b->values), -1) << "batch " << batches;
        if (b->followsPrevious && !previous.empty()) {
            const std::vector<double> join{previous[1022], previous[1023], b->values[0],
                                           b->values[1]};
            EXPECT_EQ(breakAt(join), -1) << "between batch " << batches - 1 << " and " << batches;
        }
        previous = b->values;
        ++batches;
    }
    EXPECT_GT(batches, 0);
    EXPECT_GT(s.dropped(), 0) << "the samples let go were not noticed";
}

TEST_F(LiveCapture, AnInputThatIsNotThereIsSaidSo) {
    PulseConnection c;
    try {
        findInput(c, "no_such_input");
        FAIL() << "found an input that is not there";
    } catch (const toolkit::Failure& f) {
        EXPECT_EQ(f.code(), toolkit::failure_codes::DeviceUnavailable);
        EXPECT_EQ(f.description(), inputGoneMessage("no_such_input"));
    }
    const AudioInput input = findInput(c, kTestMonitor);
    EXPECT_THROW(CaptureStream(c, input, {48000, 2, 1024, 4}), std::invalid_argument);
}

// The server stopped mid-run, or the input unplugged: the stream ends with its message
// at the next look, and every look after says the same.
class LiveCaptureEnd : public LiveCapture, public ::testing::WithParamInterface<bool> {};

TEST_P(LiveCaptureEnd, EndsTheStreamWithItsMessage) {
    const bool unplug = GetParam();
    server.play(testing::writePlayedSignal(dir, 20.0));
    PulseConnection c;
    CaptureStream s(c, findInput(c, kTestMonitor), {48000, 0, 1024, 4});
    s.waitOldest(2000ms);
    if (unplug) {
        server.unplugSink();
    } else {
        server.stop();
    }
    std::optional<std::string> told;
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!told && std::chrono::steady_clock::now() < end) {
        try {
            s.takeOldest();
            std::this_thread::sleep_for(5ms);
        } catch (const toolkit::Failure& f) {
            told = f.description();
        }
    }
    ASSERT_TRUE(told) << "the stream went on";
    EXPECT_EQ(*told, unplug ? inputGoneMessage(kTestMonitor) : serverGoneMessage());
    EXPECT_THROW(s.waitOldest(100ms), toolkit::Failure);
}

INSTANTIATE_TEST_SUITE_P(UnpluggedOrStopped, LiveCaptureEnd, ::testing::Bool(),
                         [](const auto& info) {
                             return info.param ? "InputUnplugged" : "ServerStopped";
                         });

TEST(NoServer, IsSaidWithWhatToDo) {
    testing::NoSoundServer none;
    try {
        PulseConnection c(500ms);
        FAIL() << "connected to no server";
    } catch (const toolkit::Failure& f) {
        EXPECT_EQ(f.code(), toolkit::failure_codes::DeviceUnavailable);
        EXPECT_NE(f.description().find("No sound server answers"), std::string::npos);
        EXPECT_NE(f.description().find("systemctl --user start pipewire pipewire-pulse"),
                  std::string::npos);
    }
}

} // namespace
} // namespace zentrova::audio
