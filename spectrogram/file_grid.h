#pragma once
// The levels of a whole file's spectrogram at a picture's height: one picture row per
// spectrogram row while they fit, otherwise each picture row the loudest of the rows it
// stands for, so that a short event stays visible however long the file. Its size is
// fixed when it is made, so memory stays flat however many rows pass through it.
//
// Example:
//     FileGrid grid(513, rowsInFile, kMostPictureRows);
//     grid.add(levels);                          // every row, in order
//     const float* top = grid.pictureRow(0);

#include <cstdint>
#include <vector>

#include "spectrogram/level_range.h"

namespace zentrova::spectrogram {

// The tallest picture of a file: more rows are merged.
inline constexpr int kMostPictureRows = 2000;

class FileGrid {
public:
    FileGrid(int lines, std::int64_t rows, int mostPictureRows = kMostPictureRows);

    // Adds the next row (lines() levels); rows past those announced are ignored.
    void add(const float* db);

    int lines() const { return lines_; }
    std::int64_t rows() const { return rows_; }
    std::int64_t added() const { return added_; }
    int pictureRows() const { return pictureRows_; }
    const float* pictureRow(int p) const {
        return levels_.data() + static_cast<std::size_t>(p) * static_cast<std::size_t>(lines_);
    }
    // The first spectrogram row that picture row `p` stands for.
    std::int64_t firstRowOf(int p) const;
    // The range the picture's levels follow.
    LevelRange followingRange() const;

private:
    int lines_;
    std::int64_t rows_;
    int pictureRows_;
    std::int64_t added_ = 0;
    std::vector<float> levels_;
};

} // namespace zentrova::spectrogram
