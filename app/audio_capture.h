#pragma once
// zentrova-analyse capture --source=audio and zentrova-analyse sources: batches of
// consecutive samples from the sound card written as WAV files at the input's own
// resolution, and the sound server's inputs listed.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zentrova::app {

struct AudioCaptureOptions {
    std::string input;                 // empty: the server's default input
    std::optional<std::uint32_t> rate; // none: the input's own
    int channel = 1;                   // from 1
    long count = 1;
    std::filesystem::path folder;
};

// Whether the options after "capture" take the sound card (--source=audio...).
bool capturesAudio(const std::vector<std::string>& args);
// The options after "capture"; throws std::invalid_argument with the reason.
AudioCaptureOptions parseAudioCaptureOptions(const std::vector<std::string>& args);
// Writes the batches, one WAV file of 1024 frames each. Returns 0 when all were
// written, 1 when a fault or a file that could not be written ended the capture (the
// files already written stay).
int runAudioCapture(const AudioCaptureOptions& options);

// Prints the sound server's inputs, one a line, the default first and marked. Returns
// 0, or 1 with a message when no server answers.
int runSources();

inline constexpr const char* kAudioCaptureUsage =
    "       zentrova-analyse capture --source=audio[:INPUT] [--rate=HZ] [--channel=K]\n"
    "                [--count=N] OUT_FOLDER\n"
    "       zentrova-analyse sources\n";

} // namespace zentrova::app
