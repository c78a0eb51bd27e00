#pragma once
// How the bytes of a sample file become a batch of 1024 samples. The layout follows
// the slot a file plays in, not the kind of file: the TZA slot (2) plays one byte per
// sample, the other slots two bytes per sample, of which the second is the value.
// Every file starts with a 20-byte header and ends with a 2-byte trailer.

#include <cstdint>
#include <string_view>

#include "state/zentrova_module1.h"

namespace zentrova::disk {

inline constexpr int kBatchSamples = 1024;
inline constexpr int kHeaderBytes = 20;
inline constexpr int kTrailerBytes = 2;
inline constexpr int kOwnFileSlot = 2;

enum class BatchLayout { OneByte, TwoByte };

BatchLayout layoutForSlot(int slot);

// 1024 for the one-byte layout, 2048 for the two-byte layout.
int batchBytes(BatchLayout layout);

// A file's byte count: its length less the trailer.
std::int64_t byteCount(std::int64_t length);

// Where batch `batch` (from 0) starts in the file: after the header, batch by batch.
std::int64_t batchOffset(std::int64_t batch, BatchLayout layout);

// How many batches playback takes from a file of `length` bytes before it starts
// again: the first when the header and one batch fit in the file, each further one
// when it ends within the byte count. Bytes after the last whole batch never play.
std::int64_t playableBatches(std::int64_t length, BatchLayout layout);

// Fills Samples(1..1024) from the bytes of one batch: byte i in the one-byte layout,
// byte 2i (1-based) in the two-byte layout, as unsigned values 0..255. Entries above
// 1024 keep their values. Throws toolkit::Failure (input past end) when fewer bytes
// than one batch are given, leaving Samples as it was.
void takeBatch(state::ZentrovaModule1& m, std::string_view bytes, BatchLayout layout);

} // namespace zentrova::disk
