/*
 * Shrinks a stream of level rows into a fixed grid by keeping each line's maximum. The row count
 * given at construction sets the mapping, so add has to receive the rows in order.
 */
#include "spectrogram/file_grid.h"

#include <algorithm>

#include "spectrogram/level_transform.h"

namespace zentrova::spectrogram {

FileGrid::FileGrid(int lines, std::int64_t rows, int mostPictureRows)
    : lines_(lines), rows_(std::max<std::int64_t>(rows, 0)),
      pictureRows_(static_cast<int>(std::min<std::int64_t>(rows_, mostPictureRows))),
      levels_(static_cast<std::size_t>(pictureRows_) * static_cast<std::size_t>(lines), kSilentDb) {
}

void FileGrid::add(const float* db) {
    // Also keeps the division below from meeting rows_ == 0.
    if (added_ >= rows_) {
        return;
    }
    // With 5000 rows in 2000 picture rows, rows 0 to 2 go to picture row 0 and rows 3 and 4 to row
    // 1, so firstRowOf(1) is 3.
    const int p = static_cast<int>(added_ * pictureRows_ / rows_);
    float* out = levels_.data() + static_cast<std::size_t>(p) * static_cast<std::size_t>(lines_);
    for (int i = 0; i < lines_; ++i) {
        out[i] = std::max(out[i], db[i]);
    }
    ++added_;
}

std::int64_t FileGrid::firstRowOf(int p) const {
    // The smallest row r with r * pictureRows / rows >= p.
    return pictureRows_ == 0
               ? 0
               : (static_cast<std::int64_t>(p) * rows_ + pictureRows_ - 1) / pictureRows_;
}

LevelRange FileGrid::followingRange() const {
    return spectrogram::followingRange(levels_.data(), levels_.size());
}

} // namespace zentrova::spectrogram
