#pragma once
// The sound card as the window's third source, beside the unit and the disk. Single
// Plot takes one batch of consecutive samples (1024, or 2048 with Sync, as the unit's
// are) from the chosen input, rate and channel; Run keeps
// a stream open and each tick shows the newest finished batch. The batch lands as every
// source's does: the eight-bit view in Samples for the plots, the values at the
// stream's own resolution for the readout, the measurements and the spectrogram, and
// "Audio Mode" on the mode label. Save Next Batch saves the next batch shown as a WAV
// file at the stream's resolution in the working folder.
//
// Every fault (no server, no input, an input unplugged, the server stopped) is told
// once in the error window; the run stops, the connection is let go, and the next
// Single Plot or Run tries again from the start.
//
// Example:
//     SoundCard card(c);
//     card.choose({"", 48000, 0});
//     card.singlePlot();

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/capture_stream.h"
#include "audio/input_list.h"
#include "audio/pulse_connection.h"
#include "state/context.h"

namespace zentrova::audio {

inline constexpr const char* kAudioModeCaption = "Audio Mode";
inline constexpr int kDataSourceSoundCard = 2;

struct SoundCardChoice {
    std::string input; // the input's name; empty for the server's default
    std::uint32_t rate = 48000;
    int channel = 0; // from 0
};

class SoundCard {
public:
    explicit SoundCard(state::Context& c);
    ~SoundCard();

    // The server's inputs, the default first; a fault is told and none are given.
    std::vector<AudioInput> inputs();
    void choose(const SoundCardChoice& choice);
    const SoundCardChoice& choice() const { return choice_; }

    void singlePlot();
    void setRunning(bool on);
    bool running() const { return stream_ != nullptr; }
    // In a run: shows the newest finished batch, if one is there.
    void tick();
    // The next batch shown is saved.
    void saveNextBatch() { saveNext_ = true; }
    bool savePending() const { return saveNext_; }

    bool isSource() const;
    // Another source became the window's: the run stops and the title is the window's own.
    void otherSourceTaken();

    // Batches dropped at gaps in the stream since the sound card became the source.
    long dropped() const;
    // The last file saved, and the input and format of the last batch, for the window.
    const std::string& lastSaved() const { return lastSaved_; }
    std::string describe() const;

    // Runs after every batch shown, a fault told or a change of state.
    void listen(std::function<void()> changed) { changed_ = std::move(changed); }
    // Runs on the client library's thread when a run has a batch to show (or its
    // stream ended): it must only ask the window's thread to tick.
    void setWaker(std::function<void()> waker);

private:
    void becomeSource();
    void open(std::size_t keep);
    void close();
    void land(const LiveBatch& batch, const StreamFormat& format, const AudioInput& input);
    void fault(const std::string& message);
    int batchLength() const;
    void notify();

    state::Context& c_;
    SoundCardChoice choice_;
    std::unique_ptr<PulseConnection> server_;
    std::unique_ptr<CaptureStream> stream_;
    std::string lastInput_;
    std::string ownCaption_;
    long droppedBefore_ = 0;
    bool saveNext_ = false;
    std::string lastSaved_;
    std::function<void()> changed_;
    std::function<void()> waker_;
};

} // namespace zentrova::audio
