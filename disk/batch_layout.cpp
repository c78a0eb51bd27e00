#include "disk/batch_layout.h"

#include <algorithm>
#include <string>

#include "toolkit/failure.h"

namespace zentrova::disk {

BatchLayout layoutForSlot(int slot) {
    return slot == kOwnFileSlot ? BatchLayout::OneByte : BatchLayout::TwoByte;
}

int batchBytes(BatchLayout layout) {
    return layout == BatchLayout::OneByte ? kBatchSamples : 2 * kBatchSamples;
}

std::int64_t byteCount(std::int64_t length) {
    return length - kTrailerBytes;
}

std::int64_t batchOffset(std::int64_t batch, BatchLayout layout) {
    return kHeaderBytes + batch * batchBytes(layout);
}

std::int64_t playableBatches(std::int64_t length, BatchLayout layout) {
    const std::int64_t size = batchBytes(layout);
    if (kHeaderBytes + size > length) {
        return 0;
    }
    const std::int64_t withinCount = (byteCount(length) - kHeaderBytes) / size;
    return std::max<std::int64_t>(1, withinCount);
}

void takeBatch(state::ZentrovaModule1& m, std::string_view bytes, BatchLayout layout) {
    const auto size = static_cast<std::size_t>(batchBytes(layout));
    if (bytes.size() < size) {
        throw toolkit::Failure(toolkit::failure_codes::InputPastEnd,
                               "Input past end of file: a batch needs " + std::to_string(size) +
                                   " bytes, " + std::to_string(bytes.size()) + " are there");
    }
    const std::size_t step = layout == BatchLayout::OneByte ? 1 : 2;
    for (std::size_t i = 1; i <= kBatchSamples; ++i) {
        m.Samples[i] = static_cast<unsigned char>(bytes[i * step - 1]);
    }
}

} // namespace zentrova::disk
