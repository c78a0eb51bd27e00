/*
 * Turns one batch into WAV bytes and stores them under a name made from the time. saveLiveBatch
 * encodes once, then tries the names from liveBatchName in turn. The search relies on the writer
 * failing with FileAlreadyExists for a taken name.
 */
#include "audio/batch_file.h"

#include "disk/tza_file.h"
#include "formats/wav_writer.h"
#include "toolkit/failure.h"

namespace zentrova::audio {

namespace {
// More batches than a second of the fastest rate holds.
constexpr int kNamesASecond = 1000;
} // namespace

std::string liveBatchWav(std::span<const double> values, const StreamFormat& format) {
    std::string bytes = formats::wavHeader(format.encoding, 1, format.rate, values.size());
    formats::appendWavSamples(bytes, format.encoding, values);
    return bytes + formats::wavPadding(format.encoding, 1, values.size());
}

std::string liveBatchName(const toolkit::DateTime& t, int nth) {
    std::string stem = disk::tzaFileName(t);
    stem.resize(stem.size() - 4); // ".TZA"
    if (nth > 1) {
        const std::string n = std::to_string(nth);
        // Pads to three digits, so 2 gives _002 and 12 gives _012; the size test keeps the
        // unsigned subtraction from wrapping at 1000.
        stem += "_" + std::string(n.size() < 3 ? 3 - n.size() : 0, '0') + n;
    }
    return stem + ".WAV";
}

std::string saveLiveBatch(std::span<const double> values, const StreamFormat& format,
                          const toolkit::DateTime& t, const std::filesystem::path& folder,
                          toolkit::FileWriter& writer) {
    const std::string bytes = liveBatchWav(values, format);
    for (int nth = 1;; ++nth) {
        const std::string name = liveBatchName(t, nth);
        try {
            writer.create(folder / name, bytes);
            return name;
        } catch (const toolkit::Failure& f) {
            // Only a taken name leads to another try; other failures, or a 1000th taken name, go
            // to the caller.
            if (f.code() != toolkit::failure_codes::FileAlreadyExists || nth == kNamesASecond) {
                throw;
            }
        }
    }
}

} // namespace zentrova::audio
