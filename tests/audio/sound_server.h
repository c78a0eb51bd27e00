#pragma once
// A real sound server for the tests, in a session of its own: PipeWire with WirePlumber
// and PipeWire's PulseAudio service, started inside dbus-run-session with a runtime
// folder of its own, and a null sink ("zentrova_test", 48 kHz stereo) whose monitor is
// the input the tests record from while they play a made signal into the sink. The
// test process is pointed at it (XDG_RUNTIME_DIR, PULSE_SERVER) for its lifetime.
//
// Without PipeWire installed, available() is false and the tests skip, unless
// ZENTROVA_REQUIRE_SOUND_SERVER is set (as the test script sets it), when they fail.

#include <filesystem>
#include <string>
#include <sys/types.h>

#include "tests/support/temp_dir.h"

namespace zentrova::testing {

inline constexpr const char* kTestSink = "zentrova_test";
inline constexpr const char* kTestMonitor = "zentrova_test.monitor";

class SoundServer {
public:
    SoundServer();
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    static bool installed();
    // Whether the server runs with the null sink in place; why not, otherwise.
    bool running() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Plays a WAV file into the null sink in the background until it ends or stop().
    void play(const std::filesystem::path& wav);
    void stopPlaying();
    // Ends the server (every process of its session).
    void stop();
    // Takes the null sink away, as when a device is unplugged.
    void unplugSink();
    const std::filesystem::path& folder() const { return dir_.path(); }

private:
    std::string start();
    std::string pactl(const std::string& args) const;

    TempDir dir_;
    pid_t session_ = -1;
    pid_t player_ = -1;
    std::string sinkModule_;
    std::string error_;
};

// An unreachable server for the tests of its absence: the process is pointed at a
// socket that is not there for the object's lifetime.
class NoSoundServer {
public:
    NoSoundServer();
    ~NoSoundServer();

private:
    TempDir dir_;
    std::string oldRuntime_, oldServer_;
    bool hadRuntime_ = false, hadServer_ = false;
};

} // namespace zentrova::testing

// Skips (or, where the server is required, fails) a test without a running server.
#define ZENTROVA_NEED_SOUND_SERVER(server)                                                         \
    do {                                                                                           \
        if (!(server).running()) {                                                                 \
            if (std::getenv("ZENTROVA_REQUIRE_SOUND_SERVER") != nullptr) {                         \
                FAIL() << "no sound server: " << (server).error();                                 \
            }                                                                                      \
            GTEST_SKIP() << "no sound server: " << (server).error();                               \
        }                                                                                          \
    } while (false)
