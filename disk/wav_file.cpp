#include "disk/wav_file.h"

#include <algorithm>
#include <cctype>

#include "disk/batch_layout.h"
#include "formats/wav_reader.h"
#include "toolkit/failure.h"

namespace zentrova::disk {

bool isWavName(std::string_view name) {
    if (name.size() < 4) {
        return false;
    }
    std::string end(name.substr(name.size() - 4));
    std::transform(end.begin(), end.end(), end.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return end == ".wav";
}

bool playsAsWav(std::string_view name, int slot) {
    return slot == kAllFilesSlot && isWavName(name);
}

formats::WavInfo readWavHeader(const SampleFileReader& file) {
    try {
        return formats::readWavInfo(file.length(), [&file](std::int64_t offset, std::size_t size) {
            return file.read(offset, size);
        });
    } catch (const toolkit::Failure& f) {
        throw toolkit::Failure(f.code(), f.description() + ": " + file.name());
    }
}

std::optional<formats::WavInfo> wavHeaderFor(const SampleFileReader& file, std::string_view name,
                                             int slot) {
    if (!playsAsWav(name, slot)) {
        return std::nullopt;
    }
    return readWavHeader(file);
}

FileDescription describeWav(const formats::WavInfo& info, DescriptionForm form) {
    const std::string bits =
        std::to_string(info.bits) + (formats::isFloat(info.encoding) ? "-bit float" : "-bit");
    const std::string channels =
        std::to_string(info.channels) + (info.channels == 1 ? " channel" : " channels");
    const std::string text =
        "Source = WAV file  " + std::to_string(info.rate) + " Hz  " + bits + "  " + channels;
    if (form == DescriptionForm::Details) {
        return {text, ScaleAction::Leave};
    }
    return {text, ScaleAction::HideAll};
}

state::SampleScale wavScale(const formats::WavInfo& info) {
    return formats::isFloat(info.encoding) ? state::SampleScale::floating()
                                           : state::SampleScale::signedInteger(info.bits);
}

std::string wavValueUnit(const formats::WavInfo& info) {
    if (formats::isFloat(info.encoding)) {
        return std::to_string(info.bits) + "-bit float, full scale 1.0";
    }
    return std::to_string(info.bits) + "-bit PCM counts, full scale " +
           std::to_string(std::int64_t(1) << (info.bits - 1));
}

std::int64_t wavBatches(const formats::WavInfo& info) {
    return info.frames / kBatchSamples;
}

std::int64_t wavBatchOffset(const formats::WavInfo& info, std::int64_t batch) {
    return formats::framesOffset(info, batch * kBatchSamples);
}

std::size_t wavBatchBytes(const formats::WavInfo& info) {
    return static_cast<std::size_t>(kBatchSamples) * static_cast<std::size_t>(info.frameBytes);
}

void takeWavBatch(state::ZentrovaModule1& m, std::string_view bytes, const formats::WavInfo& info,
                  int channel) {
    if (bytes.size() < wavBatchBytes(info)) {
        throw toolkit::Failure(toolkit::failure_codes::InputPastEnd,
                               "Input past end of file: a batch needs " +
                                   std::to_string(wavBatchBytes(info)) + " bytes, " +
                                   std::to_string(bytes.size()) + " are there");
    }
    const auto samples =
        formats::eightBitSamples(info, bytes.substr(0, wavBatchBytes(info)), channel);
    for (std::size_t i = 1; i <= kBatchSamples; ++i) {
        m.Samples[i] = samples[i - 1];
    }
}

void takeWavValues(std::vector<double>& values, std::string_view bytes,
                   const formats::WavInfo& info, int channel) {
    if (bytes.size() < wavBatchBytes(info)) {
        throw toolkit::Failure(toolkit::failure_codes::InputPastEnd,
                               "Input past end of file: a batch needs " +
                                   std::to_string(wavBatchBytes(info)) + " bytes, " +
                                   std::to_string(bytes.size()) + " are there");
    }
    formats::sampleValues(info, bytes.substr(0, wavBatchBytes(info)), channel, values);
}

} // namespace zentrova::disk
