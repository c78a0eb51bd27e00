#pragma once
// What the sound card's faults tell the user: what happened and what to do. Each is
// given once, as a toolkit::Failure of code 68 (device unavailable).

#include <string>

namespace zentrova::audio {

// No sound server answered: `reason` is the client library's own word for it.
std::string noServerMessage(const std::string& reason);
// The server is there but has no input to record from.
std::string noInputMessage();
// The named input is not (or no longer) among the server's.
std::string inputGoneMessage(const std::string& name);
// The server went away while a stream was open (stopped or restarted).
std::string serverGoneMessage();
// The input gave no samples for `seconds`.
std::string silentInputMessage(const std::string& name, double seconds);
// The server refused the stream.
std::string streamRefusedMessage(const std::string& name, const std::string& reason);

} // namespace zentrova::audio
