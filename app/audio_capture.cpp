#include "app/audio_capture.h"
#include "app/command_options.h"
#include "app/terminal_progress.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

#include "audio/batch_file.h"
#include "audio/capture_stream.h"
#include "audio/input_list.h"
#include "audio/pulse_connection.h"
#include "platform/atomic_file.h"
#include "toolkit/failure.h"

namespace zentrova::app {

namespace {

constexpr std::size_t kFrames = 1024;
// Batches that may wait while the files are written.
constexpr std::size_t kWaiting = 256;
constexpr std::chrono::milliseconds kBatchWait{2000};

void tell(const std::string& what, long written) {
    std::fprintf(stderr, "%szentrova-analyse: %s\n",
                 written > 0 && ::isatty(STDERR_FILENO) ? "\n" : "", what.c_str());
}

} // namespace

bool capturesAudio(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a == "--source=audio" || a.rfind("--source=audio:", 0) == 0) {
            return true;
        }
    }
    return false;
}

AudioCaptureOptions parseAudioCaptureOptions(const std::vector<std::string>& args) {
    AudioCaptureOptions o;
    for (const std::string& a : args) {
        const std::size_t eq = a.find('=');
        const std::string key = a.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : a.substr(eq + 1);
        if (a == "--source=audio") {
            o.input.clear();
        } else if (a.rfind("--source=audio:", 0) == 0) {
            o.input = a.substr(std::string("--source=audio:").size());
        } else if (key == "--rate") {
            o.rate = static_cast<std::uint32_t>(optionNumber(key, value, 10, 1000, 384000));
        } else if (key == "--channel") {
            o.channel = static_cast<int>(optionNumber(key, value, 10, 1, 32));
        } else if (key == "--count") {
            o.count = optionNumber(key, value, 10, 1, 1000000);
        } else if (!a.empty() && a[0] == '-') {
            throw std::invalid_argument("capture from the sound card does not take " + a);
        } else if (o.folder.empty()) {
            o.folder = a;
        } else {
            throw std::invalid_argument("capture takes one OUT_FOLDER");
        }
    }
    if (o.folder.empty()) {
        throw std::invalid_argument("capture needs an OUT_FOLDER");
    }
    return o;
}

int runAudioCapture(const AudioCaptureOptions& o) {
    std::error_code made;
    std::filesystem::create_directories(o.folder, made);
    if (!std::filesystem::is_directory(o.folder)) {
        tell("cannot make the output folder " + o.folder.string(), 0);
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    long written = 0;
    long dropped = 0;
    std::string from = "the sound card";
    const auto summary = [&] {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("captured %ld batches from %s, %ld dropped at gaps in the stream, %.1f s\n",
                    written, from.c_str(), dropped, seconds);
    };
    try {
        audio::PulseConnection server;
        const audio::AudioInput input = audio::findInput(server, o.input);
        if (o.channel > input.channels) {
            tell(audio::noSuchChannelMessage(input, o.channel - 1), 0);
            return 1;
        }
        audio::StreamRequest request;
        request.rate = o.rate.value_or(input.rate);
        request.channel = o.channel - 1;
        request.frames = kFrames;
        request.keep = kWaiting;
        from = input.name + " at " + std::to_string(request.rate) + " Hz, channel " +
               std::to_string(o.channel);
        audio::CaptureStream stream(server, input, request);
        platform::AtomicFileWriter writer;
        while (written < o.count) {
            const audio::LiveBatch batch = stream.waitOldest(kBatchWait);
            audio::saveLiveBatch(batch.values, stream.format(), localNow(), o.folder, writer);
            ++written;
            dropped = stream.dropped();
            showProgress(written, o.count);
        }
        dropped = stream.dropped();
        if (stream.missed() > 0) {
            tell(std::to_string(stream.missed()) +
                     " batches were missed while the files were written (the disk was slow)",
                 written);
        }
    } catch (const toolkit::Failure& f) {
        tell(f.description(), written);
        summary();
        return 1;
    }
    summary();
    return 0;
}

int runSources() {
    try {
        audio::PulseConnection server;
        for (const audio::AudioInput& in : audio::listInputs(server)) {
            std::printf("%s\n", audio::inputLine(in).c_str());
        }
    } catch (const toolkit::Failure& f) {
        std::fprintf(stderr, "zentrova-analyse: %s\n", f.description().c_str());
        return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace zentrova::app
