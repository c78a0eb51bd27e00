#pragma once
// Saving a batch just taken from a unit as the analyser's own sample file.

#include <filesystem>
#include <functional>
#include <string>

#include "disk/tza_file.h"
#include "state/zentrova_module1.h"
#include "toolkit/file_writer.h"
#include "toolkit/platform_services.h"

namespace zentrova::disk {

// Writes Samples(1..count) of `m`, with SelectedUnit and the rate buttons in the
// header, to the file named from `now` in `folder`. The file is written whole or not
// at all, and never in the place of a file of that name: a second save in the same
// second, or another copy of the program saving in the folder, fails with code 58 and
// the recording that is there stays.
//
// On success `closePlaybackFile` runs (the open playback file is closed, so the next
// disk batch starts again from the beginning of its file), FilePosition becomes 0,
// and the file name is returned; ErrorContext is left as it was.
//
// When the file cannot be written, ErrorContext names the file, nothing else
// changes, and toolkit::Failure is thrown for the caller to report through the error
// window; the program goes on. std::invalid_argument for a count outside 0..2048.
std::string saveBatch(state::ZentrovaModule1& m, int count, const RateButtons& rates,
                      const toolkit::DateTime& now, const std::filesystem::path& folder,
                      toolkit::FileWriter& writer, const std::function<void()>& closePlaybackFile);

} // namespace zentrova::disk
