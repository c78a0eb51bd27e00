/*
 * Asks the sound server for its inputs and its default, and turns the answers into AudioInput
 * values, text lines and rate choices. The library's thread fills a Listing through the callbacks
 * while listInputs waits in await for the matching done flag. findInput searches that list and
 * relies on its order, default first.
 */
#include "audio/input_list.h"

#include <algorithm>
#include <pulse/introspect.h>
#include <pulse/operation.h>
#include <pulse/thread-mainloop.h>

#include "audio/audio_messages.h"
#include "audio/stream_format.h"
#include "toolkit/failure.h"

namespace zentrova::audio {

namespace {

constexpr std::chrono::seconds kAnswerTime{3};

struct Listing {
    pa_threaded_mainloop* loop = nullptr;
    std::vector<AudioInput> inputs;
    std::string defaultName;
    bool inputsDone = false;
    bool serverDone = false;
};

// Runs once for each source and a last time with no info, which sets inputsDone; the signal lets
// the waiting thread test its condition again. Strings are copied because the library keeps info
// only for the length of the call.
void onSource(pa_context*, const pa_source_info* info, int last, void* data) {
    auto& l = *static_cast<Listing*>(data);
    if (last != 0 || info == nullptr) {
        l.inputsDone = true;
        pa_threaded_mainloop_signal(l.loop, 0);
        return;
    }
    AudioInput in;
    in.name = info->name != nullptr ? info->name : "";
    in.description = info->description != nullptr ? info->description : in.name;
    // A monitor source records what a sink plays; other sources carry PA_INVALID_INDEX here.
    in.monitor = info->monitor_of_sink != PA_INVALID_INDEX;
    in.rate = info->sample_spec.rate;
    in.channels = info->sample_spec.channels;
    in.encoding = encodingForInput(info->sample_spec.format);
    l.inputs.push_back(std::move(in));
}

void onServer(pa_context*, const pa_server_info* info, void* data) {
    auto& l = *static_cast<Listing*>(data);
    if (info != nullptr && info->default_source_name != nullptr) {
        l.defaultName = info->default_source_name;
    }
    l.serverDone = true;
    pa_threaded_mainloop_signal(l.loop, 0);
}

[[noreturn]] void fail(const std::string& message) {
    throw toolkit::Failure(toolkit::failure_codes::DeviceUnavailable, message);
}

// Runs a request and waits for its answer; a server that went away meanwhile, or
// one that does not answer, is said so.
void await(const PulseConnection& server, pa_operation* op, const bool& done) {
    if (op == nullptr) {
        fail(noServerMessage(server.lastError()));
    }
    // The state is tested besides done because an operation cancelled by a lost connection ends
    // without its callback.
    const bool answered = server.waitFor(
        [&] { return done || pa_operation_get_state(op) != PA_OPERATION_RUNNING; }, kAnswerTime);
    pa_operation_unref(op);
    if (!answered || !done) {
        fail(noServerMessage(server.alive() ? "it did not answer" : server.lastError()));
    }
}

} // namespace

std::vector<AudioInput> listInputs(const PulseConnection& server) {
    Listing l;
    l.loop = server.loop();
    {
        // This thread may touch the library's objects only with the loop's lock held.
        PulseConnection::Lock lock(server);
        if (!server.alive()) {
            fail(serverGoneMessage());
        }
        await(server, pa_context_get_server_info(server.context(), onServer, &l), l.serverDone);
        await(server, pa_context_get_source_info_list(server.context(), onSource, &l),
              l.inputsDone);
    }
    // Both answers are needed before the names can be compared; if none matches, the server's
    // order stands.
    for (AudioInput& in : l.inputs) {
        in.isDefault = in.name == l.defaultName;
    }
    std::stable_partition(l.inputs.begin(), l.inputs.end(),
                          [](const AudioInput& in) { return in.isDefault; });
    return l.inputs;
}

AudioInput findInput(const PulseConnection& server, const std::string& name) {
    const std::vector<AudioInput> inputs = listInputs(server);
    if (inputs.empty()) {
        fail(noInputMessage());
    }
    if (name.empty()) {
        // The default input when there is one, as listInputs puts it first, otherwise the first
        // the server listed.
        return inputs.front();
    }
    const auto it = std::find_if(inputs.begin(), inputs.end(),
                                 [&](const AudioInput& in) { return in.name == name; });
    if (it == inputs.end()) {
        fail(inputGoneMessage(name));
    }
    return *it;
}

// Channels count from 0 in the code and from 1 for the user: channel 2 of a stereo input reads as
// channel 3.
std::string noSuchChannelMessage(const AudioInput& in, int channel) {
    return "The sound input \"" + in.name + "\" has " + std::to_string(in.channels) +
           (in.channels == 1 ? " channel" : " channels") + ", not a channel " +
           std::to_string(channel + 1) + ": choose one of them, then try again.";
}

std::string inputLine(const AudioInput& in) {
    std::string line = in.name + "\t" + in.description + "\t" + std::to_string(in.channels) +
                       (in.channels == 1 ? " channel, " : " channels, ") + std::to_string(in.rate) +
                       " Hz, " + encodingName(in.encoding);
    return in.isDefault ? line + "\tdefault" : line;
}

std::vector<std::uint32_t> offeredRates(const AudioInput& in) {
    std::vector<std::uint32_t> rates{44100, 48000, 96000};
    if (in.rate != 0 && std::find(rates.begin(), rates.end(), in.rate) == rates.end()) {
        // Inserting at upper_bound keeps the rates rising: 88200 goes between 48000 and 96000,
        // while an input at 48000 adds nothing.
        rates.insert(std::upper_bound(rates.begin(), rates.end(), in.rate), in.rate);
    }
    return rates;
}

} // namespace zentrova::audio
