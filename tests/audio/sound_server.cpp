/*
 * Runs a private PipeWire session as child processes and points the test process at it through
 * environment variables. Construction checks that the programs are on the PATH, then start()
 * spawns the session, polls until the server answers and loads the null sink; its result becomes
 * error_, where empty means running. Each child leads its own process group, so endGroup() can end
 * it together with what it launched. NoSoundServer instead points the same variables at a socket
 * path it does not create, and puts the old values back when destroyed.
 */
#include "tests/audio/sound_server.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zentrova::testing {

namespace fs = std::filesystem;

namespace {

// Walks the colon-separated entries by hand. For "/a:/b" (size 5), `from` goes 0, 3, 6 and the
// loop ends; `<=` lets an empty last entry be tried too.
bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string p = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t from = 0;
    while (from <= p.size()) {
        const std::size_t to = std::min(p.find(':', from), p.size());
        const fs::path candidate = fs::path(p.substr(from, to - from)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        from = to + 1;
    }
    return false;
}

// Starts a program in a process group of its own, its output into `log`.
pid_t spawn(const std::vector<std::string>& argv, const fs::path& log) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        // If the log cannot be opened, the child keeps the output it inherited and still runs.
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        std::vector<char*> args;
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        // execvp needs a null-ended array. It returns only on failure, and _exit then leaves
        // without running the parent's exit handlers in the forked copy.
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    return pid;
}

// Sends SIGTERM to the whole group, waits up to 200 x 10 ms = 2 s for its leader, then uses
// SIGKILL. Setting pid to -1 makes a second call do nothing. The guard matters because a negated 0
// would signal the caller's own group.
void endGroup(pid_t& pid) {
    if (pid <= 0) {
        return;
    }
    ::kill(-pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

// Returns what the command prints, without trailing newlines and spaces. The exit status is not
// passed on, so callers that need it add "&& echo ok" and compare the text.
std::string run(const std::string& command) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr) {
        return out;
    }
    std::array<char, 256> buf{};
    while (std::fgets(buf.data(), buf.size(), p) != nullptr) {
        out += buf.data();
    }
    ::pclose(p);
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) {
        out.pop_back();
    }
    return out;
}

} // namespace

bool SoundServer::installed() {
    return onPath("pipewire") && onPath("pipewire-pulse") && onPath("wireplumber") &&
           onPath("dbus-run-session") && onPath("pactl");
}

SoundServer::SoundServer() {
    error_ = installed() ? start()
                         : "pipewire, pipewire-pulse, wireplumber, dbus or pactl is not installed";
}

// The player goes first because it is a client of the server. dir_ is destroyed after this body,
// so the log folder outlasts both groups.
SoundServer::~SoundServer() {
    stopPlaying();
    stop();
}

std::string SoundServer::start() {
    const fs::path runtime = dir_ / "runtime";
    fs::create_directories(runtime);
    ::chmod(runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const fs::path socket = runtime / "pulse" / "native";
    ::setenv("PULSE_SERVER", ("unix:" + socket.string()).c_str(), 1);
    // No desktop's configuration or cookie from the user's home.
    ::setenv("PIPEWIRE_RUNTIME_DIR", runtime.c_str(), 1);
    // The variables above must be set before this, as the child inherits them at fork. The final
    // `wait` keeps the shell, and with it the session, alive while the services run.
    session_ = spawn({"dbus-run-session", "--", "sh", "-c",
                      "pipewire & sleep 0.3; wireplumber & pipewire-pulse & wait"},
                     dir_ / "server.log");
    // One deadline serves both loops: if the server answers after 14 s, the sink has about 1 s
    // left to appear.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < end) {
        // The socket file may exist before the server answers, so pactl has to succeed as well.
        if (fs::exists(socket) && run("pactl info >/dev/null 2>&1 && echo ok") == "ok") {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (run("pactl info >/dev/null 2>&1 && echo ok") != "ok") {
        return "the server did not answer within 15 s (see " + (dir_ / "server.log").string() + ")";
    }
    // load-module prints the index of the new module, which unplugSink() needs to unload it.
    sinkModule_ = pactl(std::string("load-module module-null-sink sink_name=") + kTestSink +
                        " rate=48000 channels=2");
    while (std::chrono::steady_clock::now() < end) {
        if (run("pactl list short sources 2>/dev/null").find(kTestMonitor) != std::string::npos) {
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "the null sink did not appear";
}

std::string SoundServer::pactl(const std::string& args) const {
    return run("pactl " + args + " 2>>'" + (dir_ / "server.log").string() + "'");
}

void SoundServer::play(const fs::path& wav) {
    stopPlaying();
    player_ =
        spawn({"paplay", std::string("--device=") + kTestSink, wav.string()}, dir_ / "player.log");
}

void SoundServer::stopPlaying() {
    endGroup(player_);
}

void SoundServer::stop() {
    endGroup(session_);
}

// Clearing the index makes a second call do nothing, as does a sink that was never loaded.
void SoundServer::unplugSink() {
    if (!sinkModule_.empty()) {
        pactl("unload-module " + sinkModule_);
        sinkModule_.clear();
    }
}

NoSoundServer::NoSoundServer() {
    if (const char* r = std::getenv("XDG_RUNTIME_DIR")) {
        hadRuntime_ = true;
        oldRuntime_ = r;
    }
    if (const char* s = std::getenv("PULSE_SERVER")) {
        hadServer_ = true;
        oldServer_ = s;
    }
    ::setenv("XDG_RUNTIME_DIR", dir_.path().c_str(), 1);
    ::setenv("PULSE_SERVER", ("unix:" + (dir_ / "none" / "native").string()).c_str(), 1);
}

NoSoundServer::~NoSoundServer() {
    // The flag tells a variable that was set but empty from one that was not set, which has to be
    // removed again.
    const auto restore = [](const char* name, bool had, const std::string& value) {
        if (had) {
            ::setenv(name, value.c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    };
    restore("XDG_RUNTIME_DIR", hadRuntime_, oldRuntime_);
    restore("PULSE_SERVER", hadServer_, oldServer_);
}

} // namespace zentrova::testing
