#pragma once
// Where the shipped support files are: beside an installed program, under its
// prefix's data folder, else in the source tree the program was built from.

#include <filesystem>

namespace zentrova::app {

std::filesystem::path defaultDataDir();

} // namespace zentrova::app
