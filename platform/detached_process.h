#pragma once
// Starting another program without waiting for it.

#include <sys/types.h>

#include <string>
#include <vector>

namespace zentrova::platform {

// Starts a program from an argument vector, looked up in PATH when the first word has
// no slash, never through a shell. It runs in a session of its own, with a clear signal
// mask and none of this program's files beyond the standard three; a thread of its own
// collects it when it ends, so that it leaves no zombie. Returns its process id.
// Throws Failure when it cannot be started: 53 when the program is not found, 70 when
// it may not be run, else the code of the host's error; the description names it.
pid_t startDetached(const std::vector<std::string>& argv);

} // namespace zentrova::platform
