#include "disk/slot_recording.h"

#include <memory>
#include <string>

#include "disk/batch_layout.h"
#include "disk/wav_file.h"
#include "toolkit/failure.h"

namespace zentrova::disk {

namespace fc = toolkit::failure_codes;

SlotRecording::SlotRecording(const std::filesystem::path& path, int slot, int channel)
    : file_(path), slot_(slot), channel_(channel),
      wav_(wavHeaderFor(file_, path.filename().string(), slot)) {
    const int channels = wav_ ? wav_->channels : 1;
    if (channel < 0 || channel >= channels) {
        throw toolkit::Failure(fc::InvalidPropertyValue,
                               file_.name() + " has no channel " + std::to_string(channel + 1) +
                                   ": it holds " + std::to_string(channels) +
                                   (channels == 1 ? " channel" : " channels"));
    }
}

std::int64_t SlotRecording::batches() const {
    return wav_ ? wavBatches(*wav_) : playableBatches(file_.length(), layoutForSlot(slot_));
}

void SlotRecording::checkBatch(std::int64_t batch) const {
    const std::int64_t held = batches();
    if (batch < 0 || batch >= held) {
        const std::string unit =
            wav_ ? std::to_string(kBatchSamples) + " frames"
                 : std::to_string(batchBytes(layoutForSlot(slot_))) + " bytes after its header";
        throw toolkit::Failure(fc::InputPastEnd, file_.name() + " has no batch " +
                                                     std::to_string(batch) + ": it holds " +
                                                     std::to_string(held) + " whole batch(es) of " +
                                                     unit);
    }
}

void SlotRecording::take(state::ZentrovaModule1& m, std::int64_t batch) const {
    checkBatch(batch);
    if (wav_) {
        takeWavBatch(m, file_.read(wavBatchOffset(*wav_, batch), wavBatchBytes(*wav_)), *wav_,
                     channel_);
        return;
    }
    const BatchLayout layout = layoutForSlot(slot_);
    takeBatch(m,
              file_.read(batchOffset(batch, layout), static_cast<std::size_t>(batchBytes(layout))),
              layout);
}

BatchValues SlotRecording::values(std::int64_t batch) const {
    checkBatch(batch);
    BatchValues out;
    if (wav_) {
        takeWavValues(out.values, file_.read(wavBatchOffset(*wav_, batch), wavBatchBytes(*wav_)),
                      *wav_, channel_);
        out.scale = wavScale(*wav_);
        return out;
    }
    const auto m = std::make_unique<state::ZentrovaModule1>();
    take(*m, batch);
    out.values.assign(m->Samples.begin() + 1, m->Samples.begin() + 1 + kBatchSamples);
    out.scale = state::SampleScale::eightBit();
    return out;
}

BatchValues batchValues(const std::filesystem::path& path, int slot, int channel,
                        std::int64_t batch) {
    return SlotRecording(path, slot, channel).values(batch);
}

} // namespace zentrova::disk
