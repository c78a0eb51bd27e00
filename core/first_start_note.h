#pragma once
// What the first-start greeting adds for this computer: where the working folder and
// the sample recordings are, and where the samples come from (the simulated unit or a
// unit on a port).

#include <filesystem>
#include <string>

#include "toolkit/port_io.h"

namespace zentrova::core {

// `workDir` is the working folder on the host, `workFolder` the same in the program's
// path form; `port` is the port the start opened (nullptr when none).
std::string firstStartNote(const std::filesystem::path& workDir, const std::string& workFolder,
                           const toolkit::PortIO* port);

} // namespace zentrova::core
