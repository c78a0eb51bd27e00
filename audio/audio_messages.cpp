/*
 * Builds the sentences a user reads when recording from the sound server fails; each function
 * returns a new string and keeps no state. Raising the failure is left to callers such as the
 * input listing and the capture stream, which put the text into a toolkit::Failure. Reasons and
 * input names go in unchanged, so they must read well inside the brackets or quotes.
 */
#include "audio/audio_messages.h"

#include <cstdio>

namespace zentrova::audio {

std::string noServerMessage(const std::string& reason) {
    return "No sound server answers (" + reason +
           "). The sound card is reached through the desktop's sound server, PipeWire or "
           "PulseAudio: start it (systemctl --user start pipewire pipewire-pulse, or "
           "pulseaudio --start), then try again.";
}

std::string noInputMessage() {
    return "The sound server has no input to record from: plug in a sound card or a "
           "microphone (or load a null sink to record what another program plays), then "
           "try again.";
}

std::string inputGoneMessage(const std::string& name) {
    return "The sound input \"" + name +
           "\" is not there (unplugged, or the sound server no longer offers it): plug it "
           "in again or choose another input, then try again.";
}

std::string serverGoneMessage() {
    return "The sound server stopped or was restarted during the recording: the run has "
           "stopped and what was saved is kept. Start the server again if it is not "
           "running, then try again.";
}

std::string silentInputMessage(const std::string& name, double seconds) {
    char s[32];
    // Rounds to whole seconds, so a wait of 1.999 s reads as 2.
    std::snprintf(s, sizeof s, "%.0f", seconds);
    return "The sound input \"" + name + "\" gave no samples for " + s +
           " s (suspended, or its device stopped): check the device, then try again.";
}

std::string streamRefusedMessage(const std::string& name, const std::string& reason) {
    return "The sound server refused to record from \"" + name + "\" (" + reason +
           "): choose another input or rate, then try again.";
}

} // namespace zentrova::audio
