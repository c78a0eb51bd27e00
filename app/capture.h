#pragma once
// zentrova-analyse capture: batches from a unit, saved as the window saves them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "link/port_choice.h"
#include "state/context.h"
#include "toolkit/platform_services.h"

namespace zentrova::app {

struct CaptureOptions {
    link::PortChoice port = link::PortChoice::Auto;
    std::int16_t base = 0x378;
    int unit = 1; // 1 P-Zentrova, 2 P-Marvix
    int rate = 1; // the rate button's index, Option1(0..4)
    int channel = 1;
    long count = 1;
    bool sync = false;
    double pauseScale = 1.0; // the settling pauses' scale, for a slow unit
    std::filesystem::path folder;
    std::filesystem::path dataDir; // the shipped support files; found when empty
    // Opens the port instead of the choice above, when set.
    state::PortOpener openPort;
    // The time of day, when set; the machine's otherwise.
    std::function<toolkit::DateTime()> clock;
    // Runs after each batch with the number written so far, when set.
    std::function<void(long written)> afterBatch;
};

// The options after "capture"; throws std::invalid_argument with the reason.
CaptureOptions parseCaptureOptions(const std::vector<std::string>& args);

// Takes the batches and writes them into the folder. Returns the exit status: 0 done,
// 1 a unit fault or a file that could not be written (the files already written stay).
int runCapture(const CaptureOptions& options);

inline constexpr const char* kCaptureUsage =
    "       zentrova-analyse capture [--port=auto|sim|ppdev|direct] [--base=378|278|3BC]\n"
    "                [--unit=zentrova|marvix] [--rate=NAME] [--channel=1|2] [--count=N]\n"
    "                [--sync] [--pause-scale=X] OUT_FOLDER\n";

} // namespace zentrova::app
