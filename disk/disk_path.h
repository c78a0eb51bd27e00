#pragma once
// What the disk handlers share: the context every handler works with, and the
// playback file of the active slot.

#include <array>
#include <optional>
#include <string>

#include "disk/file_description.h"
#include "disk/playback_file.h"
#include "disk/played_scale.h"
#include "formats/wav_format.h"
#include "state/context.h"
#include "toolkit/failure.h"

namespace zentrova::disk {

struct DiskPath {
    state::Context& c;
    PlaybackFile playback;
    // The rate of each slot's file as that slot plays it, from its activation.
    std::array<PlayedScale, 4> slotScale{};
    // The header of the WAV file playing, read again at the start of every pass.
    std::optional<formats::WavInfo> playingWav{};
};

// Slot k's file pattern in the directory window: *.W?? (0), *.QDK (1), *.TZA (2),
// *.??? (3).
const char* slotPattern(int slot);

// Makes the disk the data source: "Disk Mode" shown, "PIC Mode" hidden.
void showDiskMode(state::Context& c);
// Carries out a description's scale-caption action, and keeps the pair of an activated
// own file in DiskScale.
void applyDescription(state::Context& c, const FileDescription& d);
// Draws both plots again from the present sample buffer.
void replot(state::Context& c);
// Shows a failure in the error window with the step ErrorContext names.
void report(state::Context& c, const toolkit::Failure& failure);

// Wires the disk zone, the directory window and the file list.
void wireDiskPath(DiskPath& d);

} // namespace zentrova::disk
