#pragma once
// The rate a file's batches were sampled at, as the slot plays them: the scale caption
// pair its activation description shows, and how many of the recording's samples make
// one sample of a played batch. An own file holds one byte a sample; played two bytes
// a sample (the "All" slot), every second sample is taken and the rate halves.

#include <optional>
#include <string_view>

#include "disk/file_description.h"

namespace zentrova::disk {

struct PlayedScale {
    std::optional<int> pair; // none when the description names no rate
    int stride = 1;
};

PlayedScale playedScale(std::string_view name, const FileDescription& activation, int slot);

} // namespace zentrova::disk
