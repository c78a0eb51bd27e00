#include "audio/capture_stream.h"

#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <stdexcept>
#include <string_view>

#include "audio/audio_messages.h"
#include "audio/gap_clock.h"
#include "formats/wav_reader.h"
#include "toolkit/failure.h"

namespace zentrova::audio {

namespace {

// The stream is read in pieces of about this length, which bounds how late a batch
// is ready after its last sample.
constexpr pa_usec_t kPieceMicroseconds = 10000;
constexpr std::chrono::seconds kOpenTime{3};
constexpr pa_usec_t kHeldMicroseconds = 2000000;
// A stream begins with silence or a fade-in while the server starts it (a few
// milliseconds on PipeWire); what comes in its first 50 ms is let go, so that no batch
// holds the start.
constexpr double kSettleSeconds = 0.05;

[[noreturn]] void fail(const std::string& message) {
    throw toolkit::Failure(toolkit::failure_codes::DeviceUnavailable, message);
}

} // namespace

// What the library's thread and the reader share; touched only with the loop's lock.
struct CaptureStream::Shared {
    Shared(const StreamFormat& f, const StreamRequest& r)
        : info(wavInfoOf(f)), channel(r.channel), assembly(r.frames, r.keep), clock(f.rate) {}

    formats::WavInfo info;
    int channel;
    BatchAssembly assembly;
    GapClock clock;
    std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
    std::uint64_t bytesIn = 0; // every byte the stream brought, holes included
    std::function<void()> waker;
    bool woken = false;         // since the reader last looked
    std::size_t settle = 0;     // frames still to let go at the start
    std::string partial;        // the bytes of a frame split between two pieces
    std::vector<double> values; // one piece's values, its room kept
    pa_threaded_mainloop* loop = nullptr;
    std::string fault; // why the stream ended; empty while it runs
    std::string inputName;
    PulseConnection* server = nullptr;

    void take(std::string_view bytes) {
        bytesIn += bytes.size();
        if (!partial.empty()) {
            const std::size_t need = static_cast<std::size_t>(info.frameBytes) - partial.size();
            const std::size_t n = std::min(need, bytes.size());
            partial.append(bytes.substr(0, n));
            bytes.remove_prefix(n);
            if (partial.size() == static_cast<std::size_t>(info.frameBytes)) {
                decode(partial);
                partial.clear();
            }
        }
        const std::size_t whole = bytes.size() / info.frameBytes * info.frameBytes;
        decode(bytes.substr(0, whole));
        partial.append(bytes.substr(whole));
    }

    void decode(std::string_view frames) {
        const std::size_t count = frames.size() / info.frameBytes;
        const std::size_t skip = std::min(settle, count);
        settle -= skip;
        frames.remove_prefix(skip * info.frameBytes);
        if (frames.empty()) {
            return;
        }
        formats::sampleValues(info, frames, channel, values);
        assembly.add(values);
    }

    void gap() {
        partial.clear();
        assembly.gap();
    }

    // Everything there is has been read: were samples lost on the way?
    void lookAtTheClock() {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        switch (clock.look(seconds, bytesIn / static_cast<std::uint64_t>(info.frameBytes))) {
        case GapClock::Verdict::Sound:
            assembly.mark();
            wake();
            break;
        case GapClock::Verdict::Unsure:
            break; // what came since the last sound look waits
        case GapClock::Verdict::Lost:
            partial.clear();
            assembly.lostSinceMark();
            break;
        }
    }

    void end(const std::string& why) {
        if (fault.empty()) {
            fault = why;
        }
        woken = false;
        wake();
        pa_threaded_mainloop_signal(loop, 0);
    }

    // Tells the reader once that there is something for it (a batch, or the end).
    void wake() {
        if (!woken && waker && (assembly.waiting() > 0 || !fault.empty())) {
            woken = true;
            waker();
        }
    }
};

namespace {

void onRead(pa_stream* s, std::size_t, void* data) {
    auto& sh = *static_cast<CaptureStream::Shared*>(data);
    while (pa_stream_readable_size(s) > 0) {
        const void* bytes = nullptr;
        std::size_t n = 0;
        if (pa_stream_peek(s, &bytes, &n) < 0) {
            sh.end(serverGoneMessage());
            return;
        }
        if (n == 0) {
            break;
        }
        if (bytes == nullptr) {
            sh.bytesIn += n;
            sh.gap(); // a hole: samples the server does not have
        } else {
            sh.take(std::string_view(static_cast<const char*>(bytes), n));
        }
        pa_stream_drop(s);
    }
    sh.lookAtTheClock();
    pa_threaded_mainloop_signal(sh.loop, 0);
}

void onOverflow(pa_stream*, void* data) {
    static_cast<CaptureStream::Shared*>(data)->gap();
}

void onState(pa_stream* s, void* data) {
    auto& sh = *static_cast<CaptureStream::Shared*>(data);
    const pa_stream_state_t state = pa_stream_get_state(s);
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
        // A stream ends with its input (killed: it may not move) or with the server.
        sh.end(sh.server->alive() ? inputGoneMessage(sh.inputName) : serverGoneMessage());
    }
    pa_threaded_mainloop_signal(sh.loop, 0);
}

} // namespace

CaptureStream::CaptureStream(PulseConnection& server, const AudioInput& input,
                             const StreamRequest& request)
    : server_(server), input_(input) {
    if (request.channel < 0 || request.channel >= input.channels) {
        throw std::invalid_argument("channel " + std::to_string(request.channel + 1) + " of " +
                                    std::to_string(input.channels));
    }
    if (request.rate < 1 || request.rate > 384000) {
        throw std::invalid_argument("a rate of " + std::to_string(request.rate) + " Hz");
    }
    format_ = {input.encoding, input.channels, request.rate};
    frames_ = request.frames;
    shared_ = std::make_unique<Shared>(format_, request);
    shared_->loop = server.loop();
    shared_->settle = static_cast<std::size_t>(kSettleSeconds * request.rate);
    shared_->inputName = input.name;
    shared_->server = &server;

    PulseConnection::Lock lock(server);
    if (!server.alive()) {
        fail(serverGoneMessage());
    }
    pa_sample_spec spec{};
    spec.format = static_cast<pa_sample_format_t>(paFormatOf(format_.encoding));
    spec.rate = format_.rate;
    spec.channels = static_cast<std::uint8_t>(format_.channels);
    stream_ = pa_stream_new(server.context(), "Zentrova analyser input", &spec, nullptr);
    if (stream_ == nullptr) {
        fail(streamRefusedMessage(input.name, server.lastError()));
    }
    pa_stream_set_state_callback(stream_, onState, shared_.get());
    pa_stream_set_read_callback(stream_, onRead, shared_.get());
    pa_stream_set_overflow_callback(stream_, onOverflow, shared_.get());
    pa_buffer_attr attr{};
    // The server holds at most this much for a reader that falls behind; beyond it,
    // samples are lost, which the stream's clock then tells.
    attr.maxlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kHeldMicroseconds, &spec));
    attr.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(kPieceMicroseconds, &spec));
    const auto flags =
        static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
    std::string refused;
    if (pa_stream_connect_record(stream_, input.name.c_str(), &attr, flags) < 0) {
        refused = server.lastError();
    } else if (!server.waitFor(
                   [this] { return pa_stream_get_state(stream_) != PA_STREAM_CREATING; },
                   kOpenTime)) {
        refused = "it did not answer";
    } else if (pa_stream_get_state(stream_) != PA_STREAM_READY) {
        refused = server.lastError();
    }
    if (!refused.empty()) {
        const bool gone = !server.alive();
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_read_callback(stream_, nullptr, nullptr);
        pa_stream_set_overflow_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
        fail(gone ? serverGoneMessage() : streamRefusedMessage(input.name, refused));
    }
}

CaptureStream::~CaptureStream() {
    if (stream_ == nullptr) {
        return;
    }
    PulseConnection::Lock lock(server_);
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_read_callback(stream_, nullptr, nullptr);
    pa_stream_set_overflow_callback(stream_, nullptr, nullptr);
    if (pa_stream_get_state(stream_) == PA_STREAM_READY) {
        pa_stream_disconnect(stream_);
    }
    pa_stream_unref(stream_);
}

void CaptureStream::check() const {
    if (!shared_->fault.empty()) {
        fail(shared_->fault);
    }
}

std::optional<LiveBatch> CaptureStream::take(bool newest) {
    PulseConnection::Lock lock(server_);
    shared_->woken = false;
    check();
    return newest ? shared_->assembly.takeNewest() : shared_->assembly.takeOldest();
}

void CaptureStream::setWaker(std::function<void()> waker) {
    PulseConnection::Lock lock(server_);
    shared_->waker = std::move(waker);
    shared_->woken = false;
}

std::optional<LiveBatch> CaptureStream::takeOldest() {
    return take(false);
}

std::optional<LiveBatch> CaptureStream::takeNewest() {
    return take(true);
}

LiveBatch CaptureStream::waitOldest(std::chrono::milliseconds timeout) {
    {
        PulseConnection::Lock lock(server_);
        server_.waitFor(
            [this] { return shared_->assembly.waiting() > 0 || !shared_->fault.empty(); }, timeout);
    }
    if (auto b = takeOldest()) { // or the stream's fault, thrown
        return std::move(*b);
    }
    fail(silentInputMessage(input_.name, static_cast<double>(timeout.count()) / 1000.0));
}

long CaptureStream::dropped() const {
    PulseConnection::Lock lock(server_);
    return shared_->assembly.dropped();
}

long CaptureStream::missed() const {
    PulseConnection::Lock lock(server_);
    return shared_->assembly.missed();
}

} // namespace zentrova::audio
