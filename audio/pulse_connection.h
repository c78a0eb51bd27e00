#pragma once
// A connection to the desktop's sound server through libpulse, which both PipeWire's
// PulseAudio service and PulseAudio itself speak. The client library runs its own
// thread for the server's messages (a threaded main loop); every call here takes that
// loop's lock for as long as it touches the library, and waits are bounded, so a
// server that stops answering ends a wait with a message instead of holding the
// window. The server is never started on the user's behalf (no autospawn).
//
// Example:
//     PulseConnection server;                 // throws toolkit::Failure when none answers
//     PulseConnection::Lock lock(server);
//     pa_context* c = server.context();

#include <chrono>
#include <functional>
#include <string>

struct pa_threaded_mainloop;
struct pa_context;

namespace zentrova::audio {

class PulseConnection {
public:
    // Connects, waiting up to `timeout`. Throws toolkit::Failure (device unavailable)
    // with what to do when no server answers.
    explicit PulseConnection(std::chrono::milliseconds timeout = std::chrono::seconds(3));
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    // Holds the client library's lock.
    class Lock {
    public:
        explicit Lock(const PulseConnection& c);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pa_threaded_mainloop* loop_;
    };

    pa_context* context() const { return context_; }
    pa_threaded_mainloop* loop() const { return loop_; }
    // Whether the connection still stands (the server has not gone away). Call with
    // the lock held.
    bool alive() const;
    // The client library's word for its last error. Call with the lock held.
    std::string lastError() const;

    // Waits with the lock held until `done` is true, letting the library's thread run
    // between looks; returns false when `timeout` passed first.
    bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) const;

private:
    void release();

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
};

} // namespace zentrova::audio
