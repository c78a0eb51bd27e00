#pragma once
// A recording stream from one input of the sound server, one channel of it cut into
// batches of consecutive samples at the stream's full resolution, from 50 ms after it
// begins (the server's start of a stream, silence or a fade-in, is let go). The client
// library's thread reads the stream as it comes (every few milliseconds), so batches
// are ready soon after their last sample arrives; a hole in the stream, an overrun, or
// samples the server let go while the reader fell behind (GapClock) drop the batches
// they touch (BatchAssembly). The stream does not follow its input
// elsewhere when the input goes: an unplugged device, or a server stopped or
// restarted, ends the stream, and the next look at it throws the fault once.
//
// Example:
//     PulseConnection server;
//     CaptureStream s(server, findInput(server, ""), {48000, 0, 1024, 4});
//     LiveBatch b = s.waitOldest(std::chrono::seconds(2));

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "audio/batch_assembly.h"
#include "audio/input_list.h"
#include "audio/pulse_connection.h"
#include "audio/stream_format.h"

struct pa_stream;

namespace zentrova::audio {

struct StreamRequest {
    std::uint32_t rate = 48000;
    int channel = 0;           // from 0
    std::size_t frames = 1024; // a batch
    std::size_t keep = 4;      // finished batches that wait to be read
};

class CaptureStream {
public:
    // Opens the stream and waits until the server has it. Throws toolkit::Failure
    // (device unavailable) saying why it cannot, std::invalid_argument for a channel
    // the input does not have or a rate outside 1 Hz to 384 kHz.
    CaptureStream(PulseConnection& server, const AudioInput& input, const StreamRequest& request);
    ~CaptureStream();
    CaptureStream(const CaptureStream&) = delete;
    CaptureStream& operator=(const CaptureStream&) = delete;

    // The oldest or newest finished batch, or none yet. Throw toolkit::Failure once
    // the stream has ended (input gone, server gone).
    std::optional<LiveBatch> takeOldest();
    std::optional<LiveBatch> takeNewest();
    // Waits up to `timeout` for the oldest finished batch; throws the stream's fault,
    // or a fault saying the input gave no samples.
    LiveBatch waitOldest(std::chrono::milliseconds timeout);

    // Runs on the client library's thread, once, when a batch can be taken or the
    // stream has ended since the reader last looked: it must only hand the news to the
    // reader's own thread. Cleared with an empty function before its target goes.
    void setWaker(std::function<void()> waker);

    long dropped() const;
    long missed() const;
    const StreamFormat& format() const { return format_; }
    const AudioInput& input() const { return input_; }
    std::size_t frames() const { return frames_; }

    // What the client library's thread shares with the reader.
    struct Shared;

private:
    void check() const;
    std::optional<LiveBatch> take(bool newest);

    PulseConnection& server_;
    AudioInput input_;
    StreamFormat format_;
    std::size_t frames_ = 0;
    std::unique_ptr<Shared> shared_;
    pa_stream* stream_ = nullptr;
};

} // namespace zentrova::audio
