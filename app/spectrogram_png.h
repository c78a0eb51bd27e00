#pragma once
// A whole file's spectrogram drawn as the window draws its own, with one pixel per line
// and picture row, as PNG bytes.

#include <string>

#include "app/spectrogram_command.h"

namespace zentrova::app {

// Empty when the picture could not be made.
std::string spectrogramPng(const spectrogram::FileGrid& grid, const spectrogram::LevelRange& range,
                           const FilePictureText& text);

} // namespace zentrova::app
