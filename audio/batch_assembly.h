#pragma once
// Cutting a live stream into batches of consecutive samples. The stream's values come
// in pieces of any length; a gap in the stream (samples the server or the program lost)
// ends the batch being gathered, which is dropped and counted, never glued to what
// follows. A finished batch is given out once the stream has been found sound past it
// (mark()); samples found lost only after they came drop every batch since the last
// mark. Finished batches wait, oldest first, up to a number kept; a batch that finds
// no room pushes out the oldest, which is counted as missed (the reader fell behind).
//
// Example:
//     BatchAssembly a(1024, 4);
//     a.add(values);          // from the stream's read callback
//     a.gap();                // a hole or an overrun
//     a.mark();               // the stream's clock found every sample there
//     if (auto b = a.takeNewest()) { ... }

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace zentrova::audio {

struct LiveBatch {
    std::vector<double> values;
    // Counts the batches finished since the assembly began, from 1.
    std::uint64_t serial = 0;
    // Whether the batch follows the previous finished batch without a sample between.
    bool followsPrevious = false;
};

class BatchAssembly {
public:
    BatchAssembly(std::size_t frames, std::size_t keep);

    void add(std::span<const double> values);
    void gap();
    // Marks what has been gathered so far as sound: the batches finished so far can be
    // given out. lostSinceMark() drops every batch finished since the last mark (and the
    // one being gathered), counting them, for samples found lost only after they came.
    void mark() { marked_ = serial_; }
    void lostSinceMark();

    // The oldest finished batch given out, or none.
    std::optional<LiveBatch> takeOldest();
    // The newest finished batch given out, the older ones let go (not counted as missed).
    std::optional<LiveBatch> takeNewest();
    // Finished batches that can be given out.
    std::size_t waiting() const;

    // Batches dropped at gaps in the stream.
    long dropped() const { return dropped_; }
    // Finished batches pushed out unread because the reader fell behind.
    long missed() const { return missed_; }

private:
    void finish();

    std::size_t frames_;
    std::size_t keep_;
    std::vector<double> gathering_;
    std::deque<LiveBatch> done_;
    std::uint64_t serial_ = 0;
    std::uint64_t marked_ = 0;
    bool afterGap_ = true; // the first batch follows nothing
    long dropped_ = 0;
    long missed_ = 0;
};

} // namespace zentrova::audio
