#pragma once
// A batch from the sound card saved as a WAV file at the stream's own resolution: one
// channel, the stream's rate and encoding. Its name is the date and time, as the
// analyser's own files are named ("MMDDYYYYhhmmss.WAV"); a second batch in the same
// second takes "_002", "_003" and so on after the time (so that the names sort in the
// order the batches were taken), and a name that is there is never written over.
//
// Example:
//     const std::string name = saveLiveBatch(values, format, now, folder, writer);

#include <filesystem>
#include <span>
#include <string>

#include "audio/stream_format.h"
#include "toolkit/file_writer.h"
#include "toolkit/platform_services.h"

namespace zentrova::audio {

// The file's bytes: a WAV file of one channel holding `values` in `format`'s encoding
// at its rate.
std::string liveBatchWav(std::span<const double> values, const StreamFormat& format);

// The name for a batch saved at `t`; `nth` from 1 counts the batches saved in that
// second ("_002" from the second on).
std::string liveBatchName(const toolkit::DateTime& t, int nth = 1);

// Writes the batch into `folder` under the first free name for `t`, whole or not at
// all, and returns the name. Throws toolkit::Failure naming the file when it cannot.
std::string saveLiveBatch(std::span<const double> values, const StreamFormat& format,
                          const toolkit::DateTime& t, const std::filesystem::path& folder,
                          toolkit::FileWriter& writer);

} // namespace zentrova::audio
