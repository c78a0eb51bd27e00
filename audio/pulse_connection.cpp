#include "audio/pulse_connection.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/thread-mainloop.h>
#include <thread>

#include "audio/audio_messages.h"
#include "toolkit/failure.h"

namespace zentrova::audio {

namespace {

constexpr const char* kClientName = "Zentrova analyser";

void signalLoop(pa_context*, void* loop) {
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

bool settled(pa_context* c) {
    const pa_context_state_t s = pa_context_get_state(c);
    return s == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(s);
}

[[noreturn]] void noServer(const std::string& reason) {
    throw toolkit::Failure(toolkit::failure_codes::DeviceUnavailable, noServerMessage(reason));
}

} // namespace

PulseConnection::PulseConnection(std::chrono::milliseconds timeout) {
    loop_ = pa_threaded_mainloop_new();
    if (loop_ == nullptr) {
        noServer("the client library could not start");
    }
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), kClientName);
    if (context_ == nullptr) {
        pa_threaded_mainloop_free(loop_);
        noServer("the client library could not start");
    }
    pa_context_set_state_callback(context_, signalLoop, loop_);
    std::string failure;
    if (pa_threaded_mainloop_start(loop_) < 0) {
        failure = "the client library's thread could not start";
    } else {
        Lock lock(*this);
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            failure = lastError();
        } else if (!waitFor([this] { return settled(context_); }, timeout)) {
            failure = "it did not answer within " + std::to_string(timeout.count()) + " ms";
        } else if (pa_context_get_state(context_) != PA_CONTEXT_READY) {
            failure = lastError();
        }
    }
    if (!failure.empty()) {
        release();
        noServer(failure);
    }
}

PulseConnection::~PulseConnection() {
    release();
}

void PulseConnection::release() {
    if (loop_ == nullptr) {
        return;
    }
    pa_threaded_mainloop_stop(loop_);
    if (context_ != nullptr) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
    pa_threaded_mainloop_free(loop_);
    loop_ = nullptr;
}

PulseConnection::Lock::Lock(const PulseConnection& c) : loop_(c.loop()) {
    pa_threaded_mainloop_lock(loop_);
}

PulseConnection::Lock::~Lock() {
    pa_threaded_mainloop_unlock(loop_);
}

bool PulseConnection::alive() const {
    return pa_context_get_state(context_) == PA_CONTEXT_READY;
}

std::string PulseConnection::lastError() const {
    return pa_strerror(pa_context_errno(context_));
}

bool PulseConnection::waitFor(const std::function<bool()>& done,
                              std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        // The library's thread needs the lock to deliver what is waited for.
        pa_threaded_mainloop_unlock(loop_);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        pa_threaded_mainloop_lock(loop_);
    }
    return true;
}

} // namespace zentrova::audio
