#pragma once
// AcquireBatch: one batch of samples from the unit, each read as two four-bit halves
// by a strobe-and-acknowledge handshake, then plotted, analysed and, when "Save Next
// Batch" is ticked, saved.

#include <string>

#include "state/context.h"

namespace zentrova::link {

// The halves of a sample from the status bytes read after each acknowledge.
inline int lowHalf(int status) {
    return (status / 8) & 15;
}
inline int highHalf(int status) {
    return (status * 2) & 0xF0;
}

// Settling pause after each sample, in empty loop passes.
inline constexpr long kSamplePause = 1000;

std::string batchFailureMessage();

// Fills Samples(1..N), N = 1024 or 2048 with Sync or Save Next Batch ticked. On a
// unit that stops answering, the samples already read stay, the message is shown,
// Run and Save Next Batch are unticked and ResetNeeded becomes 1.
void AcquireBatch(state::Context& c);

} // namespace zentrova::link
