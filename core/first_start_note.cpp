#include "core/first_start_note.h"

#include <system_error>

#include "platform/working_folder.h"

namespace zentrova::core {

namespace fs = std::filesystem;

namespace {

std::string sourceLine(const toolkit::PortIO* port) {
    if (port == nullptr) {
        return "No port is open yet.";
    }
    if (port->simulated()) {
        return "The samples come from the SIMULATED UNIT, a built-in signal: no unit on a "
               "parallel port is read. What the window shows is then no measurement. A unit "
               "that is plugged in is read once the parallel-port driver is loaded (sudo "
               "modprobe parport_pc) and you are in the lp group; start with --port=ppdev to "
               "be told why the port cannot be used.";
    }
    return "The samples come from the unit on " + port->description() + ".";
}

} // namespace

std::string firstStartNote(const fs::path& workDir, const std::string& workFolder,
                           const toolkit::PortIO* port) {
    const std::string crcr = "\r\r";
    std::string text = "ON THIS COMPUTER" + crcr + "Working folder: " + workDir.string();
    if (!workFolder.empty()) {
        text += " (" + workFolder + " in the directory window)";
    }
    text += ". The support files and the batches you save are kept there.";
    const fs::path samples = workDir / platform::kSamplesFolder;
    std::error_code ec;
    if (fs::is_directory(samples, ec)) {
        text += crcr + "Sample recordings: " + samples.string() +
                ". Click the TZA, W?? or QDK slot of the Disk Path zone and open the samples "
                "folder in the directory window.";
    }
    return text + crcr + sourceLine(port);
}

} // namespace zentrova::core
