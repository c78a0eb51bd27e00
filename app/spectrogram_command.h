#pragma once
// zentrova-analyse spectrogram: a recorded file's batches as rows of levels over time,
// drawn into a PNG picture (frequency left to right, time top to bottom from the first
// row, with its axes and colour bar) and/or written as CSV rows of levels in dB. The
// file is streamed: memory stays flat however long it is.
//
// Example:
//     zentrova-analyse spectrogram long.wav --png long.png --hop 256

#include <functional>
#include <optional>
#include <string>

#include "spectrogram/file_grid.h"
#include "spectrogram/level_range.h"
#include "toolkit/file_writer.h"

namespace zentrova::app {

// What a whole file's picture shows besides its levels.
struct FilePictureText {
    std::string title;               // the file's name and rate
    std::optional<double> hzPerLine; // none: the rate is unknown
    double timeAtTop = 0.0;          // seconds or batch number at the first row's top edge
    double timePerPictureRow = 1.0;
    std::string timeCaption; // "time, s" or "batch"
};

// Draws the picture and returns it as PNG bytes; empty when it could not be made.
using SpectrogramDrawer =
    std::function<std::string(const spectrogram::FileGrid& grid,
                              const spectrogram::LevelRange& range, const FilePictureText& text)>;

// Without a drawer (a build without Qt), --png is refused; --csv works.
void setSpectrogramDrawer(SpectrogramDrawer drawer);

// Runs "spectrogram" with argv[1] == "spectrogram"; returns the exit status (0 done,
// 1 a file could not be read or written, 2 wrong usage). The picture is written
// through `writer`.
int runSpectrogramCommand(int argc, char** argv, toolkit::FileWriter& writer);

// The most rows one run draws; --from and --count choose others.
inline constexpr long long kMostRows = 1'000'000;

} // namespace zentrova::app
