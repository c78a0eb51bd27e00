#pragma once
// The disk zone of the main window: the four file slots, opening the directory window
// for a slot, activating a slot, the full-path message, and playback batch by batch
// with PlotDisk.

#include "disk/disk_path.h"

namespace zentrova::disk {

void PSDirectory_Click(DiskPath& d, int slot);
void Option2_Click(DiskPath& d, int slot);
void Named_DblClick(DiskPath& d, int slot);
void SinglePlotDisk_Click(DiskPath& d);
void ContinuousButton1_Click(DiskPath& d);
// Plays the next batch of CurrentSlot's file.
void PlotDisk(DiskPath& d);

// Batch bytes of a slot: 1024 for the TZA slot (2), 2048 for the others.
int slotBatchBytes(const state::ZentrovaModule1& m, int slot);

void wirePlayback(DiskPath& d);

} // namespace zentrova::disk
