#include "audio/sound_card.h"

#include <algorithm>

#include "audio/batch_file.h"
#include "formats/wav_reader.h"
#include "state/error_steps.h"
#include "toolkit/failure.h"

namespace zentrova::audio {

namespace tk = toolkit;

namespace {

// How long a batch may take to come before the input is said to give nothing: the
// longest batch (2048 frames at 8 kHz) and the server's start of a stream.
constexpr std::chrono::milliseconds kBatchWait{2000};
constexpr std::size_t kSingleKeep = 1;
// A run shows the newest batch at each tick; a few wait so that none is lost to a
// tick that comes late.
constexpr std::size_t kRunKeep = 4;
// The explanation beside a fault's own message.
constexpr const char* kWhatToDo =
    "Nothing already saved is touched. Do what the message says, then click Single Plot "
    "or tick Run in the Sound Card window again.";

bool ticked(state::Context& c, const char* name) {
    return c.main.get<tk::CheckBox>(name).ticked();
}

} // namespace

SoundCard::SoundCard(state::Context& c) : c_(c) {}

SoundCard::~SoundCard() {
    stream_.reset();
    server_.reset();
}

std::vector<AudioInput> SoundCard::inputs() {
    try {
        if (!server_) {
            server_ = std::make_unique<PulseConnection>();
        }
        return listInputs(*server_);
    } catch (const tk::Failure& f) {
        fault(f.description());
        return {};
    }
}

void SoundCard::choose(const SoundCardChoice& choice) {
    const bool wasRunning = running();
    close();
    choice_ = choice;
    if (wasRunning) {
        setRunning(true);
    }
    notify();
}

bool SoundCard::isSource() const {
    return c_.m.DataSource == kDataSourceSoundCard;
}

void SoundCard::becomeSource() {
    if (!isSource()) {
        ownCaption_ = c_.main.caption();
        droppedBefore_ = 0;
    }
    // The other sources' runs stop; the mode label says where the batches come from.
    c_.main.get<tk::CheckBox>("ContinuousButton0").untick();
    c_.main.get<tk::CheckBox>("ContinuousButton1").untick();
    c_.m.DataSource = kDataSourceSoundCard;
    c_.main.get<tk::Label>("Active0").hide();
    c_.main.get<tk::Label>("Active1").hide();
    c_.main.get<tk::Label>("Active2").show();
}

void SoundCard::otherSourceTaken() {
    close();
    c_.main.get<tk::Label>("Active2").hide();
    if (!ownCaption_.empty()) {
        c_.main.setCaption(ownCaption_);
        ownCaption_.clear();
    }
    notify();
}

void SoundCard::open(std::size_t keep) {
    if (!server_) {
        server_ = std::make_unique<PulseConnection>();
    }
    const AudioInput input = findInput(*server_, choice_.input);
    StreamRequest request;
    request.rate = choice_.rate;
    request.channel = choice_.channel;
    request.frames = static_cast<std::size_t>(batchLength());
    request.keep = keep;
    if (choice_.channel >= input.channels) {
        throw tk::Failure(tk::failure_codes::DeviceUnavailable,
                          noSuchChannelMessage(input, choice_.channel));
    }
    stream_ = std::make_unique<CaptureStream>(*server_, input, request);
    stream_->setWaker(waker_);
}

void SoundCard::setWaker(std::function<void()> waker) {
    waker_ = std::move(waker);
    if (stream_) {
        stream_->setWaker(waker_);
    }
}

void SoundCard::close() {
    if (stream_) {
        droppedBefore_ += stream_->dropped();
        stream_.reset();
    }
}

int SoundCard::batchLength() const {
    return ticked(c_, "SyncButton") ? 2048 : 1024;
}

void SoundCard::singlePlot() {
    becomeSource();
    try {
        if (running() && stream_->frames() != static_cast<std::size_t>(batchLength())) {
            close(); // Sync changed: the run goes on with batches of the new length
            open(kRunKeep);
        }
        if (running()) {
            land(stream_->waitOldest(kBatchWait), stream_->format(), stream_->input());
        } else {
            open(kSingleKeep);
            const LiveBatch batch = stream_->waitOldest(kBatchWait);
            const StreamFormat format = stream_->format();
            const AudioInput input = stream_->input();
            close();
            land(batch, format, input);
        }
    } catch (const tk::Failure& f) {
        fault(f.description());
    }
    notify();
}

void SoundCard::setRunning(bool on) {
    if (!on) {
        close();
        notify();
        return;
    }
    becomeSource();
    if (!running()) {
        try {
            open(kRunKeep);
        } catch (const tk::Failure& f) {
            fault(f.description());
        }
    }
    notify();
}

void SoundCard::tick() {
    if (!running()) {
        return;
    }
    if (!isSource()) {
        close(); // another source took over
        notify();
        return;
    }
    try {
        if (stream_->frames() != static_cast<std::size_t>(batchLength())) {
            close();
            open(kRunKeep);
        }
        if (auto batch = stream_->takeNewest()) {
            land(*batch, stream_->format(), stream_->input());
            notify();
        }
    } catch (const tk::Failure& f) {
        fault(f.description());
        notify();
    }
}

void SoundCard::land(const LiveBatch& batch, const StreamFormat& format, const AudioInput& input) {
    const state::SampleScale scale = scaleOf(format);
    const std::size_t count = batch.values.size();
    for (std::size_t i = 0; i < count; ++i) {
        c_.m.Samples[i + 1] = formats::eightBitOf(batch.values[i] / scale.fullScalePeak);
    }
    const std::size_t analysed = std::min<std::size_t>(count, c_.m.SampleCount);
    c_.shown.values.assign(batch.values.begin(), batch.values.begin() + analysed);
    c_.shown.scale = scale;
    state::ShownBatch& b = c_.shown;
    b.taken = true;
    ++b.serial;
    b.source =
        "Sound card " + input.description + ", channel " + std::to_string(choice_.channel + 1);
    b.origin = input.name;
    b.scalePair.reset();
    b.stride = 1;
    b.rateHz = format.rate;
    b.when = c_.platform.now();
    lastInput_ = input.description + " (" + input.name + "), " + std::to_string(format.rate) +
                 " Hz, " + encodingName(format.encoding) + ", channel " +
                 std::to_string(choice_.channel + 1) + " of " + std::to_string(input.channels);
    // The window's own title without what it says of the unit's port.
    const std::string own = ownCaption_.substr(0, ownCaption_.find(" - "));
    c_.main.setCaption(own + " - sound card: " + input.description + ", " +
                       std::to_string(format.rate) + " Hz");
    state::Context::run(c_.call.showinput);
    state::Context::run(c_.call.Analysis);
    if (saveNext_) {
        saveNext_ = false;
        try {
            lastSaved_ = saveLiveBatch(batch.values, format, b.when, c_.workDir, c_.writer);
        } catch (const tk::Failure& f) {
            if (c_.call.waitresponse) {
                c_.m.ErrorContext = c_.workFolder; // where it was to be saved
                c_.call.waitresponse(f.code(), f.description());
            }
        }
    }
}

void SoundCard::fault(const std::string& message) {
    close();         // its drops counted
    server_.reset(); // the next try connects again
    if (c_.call.waitresponse) {
        c_.m.ErrorContext = state::kSoundCardStep;
        c_.m.SystemErrorText = kWhatToDo;
        c_.call.waitresponse(tk::failure_codes::DeviceUnavailable, message);
    }
}

long SoundCard::dropped() const {
    return droppedBefore_ + (stream_ ? stream_->dropped() : 0);
}

std::string SoundCard::describe() const {
    return lastInput_;
}

void SoundCard::notify() {
    if (changed_) {
        changed_();
    }
}

} // namespace zentrova::audio
