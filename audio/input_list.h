#pragma once
// The sound server's inputs (its sources: sound cards, microphones, and the monitors of
// its outputs, which record what is played), the default first.
//
// Example:
//     PulseConnection server;
//     for (const AudioInput& in : listInputs(server)) { ... in.name ... }

#include <cstdint>
#include <string>
#include <vector>

#include "audio/pulse_connection.h"
#include "formats/wav_format.h"

namespace zentrova::audio {

struct AudioInput {
    std::string name;        // what the server and --source=audio:NAME call it
    std::string description; // what the desktop shows
    bool monitor = false;    // records what one of the outputs plays
    bool isDefault = false;
    std::uint32_t rate = 0; // the input's own rate
    int channels = 0;
    formats::WavEncoding encoding = formats::WavEncoding::Float32; // read in this
};

// Throws toolkit::Failure (device unavailable) when the server does not answer.
std::vector<AudioInput> listInputs(const PulseConnection& server);

// The input of that name, or the default when `name` is empty. Throws
// toolkit::Failure saying there is no input, or that the named one is not there.
AudioInput findInput(const PulseConnection& server, const std::string& name);

// The input has no channel `channel` (from 0): what it has, and what to do.
std::string noSuchChannelMessage(const AudioInput& in, int channel);

// One line for `zentrova-analyse sources`: the name, a tab, the description, a tab,
// "2 channels, 48000 Hz, 32-bit float", and "\tdefault" for the default.
std::string inputLine(const AudioInput& in);

// The rates a user is offered for an input: 44100, 48000 and 96000 Hz, and the
// input's own where it is another, in order.
std::vector<std::uint32_t> offeredRates(const AudioInput& in);

} // namespace zentrova::audio
