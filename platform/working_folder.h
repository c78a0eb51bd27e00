#pragma once
// The per-user working folder of the desktop program: it starts there, finds its
// support files there and saves its batches there.

#include <filesystem>
#include <string>
#include <vector>

namespace zentrova::platform {

inline constexpr const char* kSettingsFileName = "ZentrovaSettings.txt";

// $XDG_DATA_HOME/zentrova when that variable holds an absolute path, else
// <home>/.local/share/zentrova. Throws Failure 76 when there is no absolute home.
std::filesystem::path workingFolderFor(const char* xdgDataHome, const char* home);

// The same for this user: the home from $HOME, else from the password database.
std::filesystem::path defaultWorkingFolder();

// Shipped settings made the user's: line 4, the folder the directory window opens
// on, becomes `programFolder`; the lines before it stay (empty ones added where the
// text has fewer), later ones too. Every line ends in a carriage return and line feed.
std::string settingsForFolder(const std::string& shippedSettings, const std::string& programFolder);

// Creates `target` with its parents and copies in every shipped file (the visible
// files of the folder `shipped`) that it lacks, never replacing one that is there.
// The settings file is written through settingsForFolder(), with `programFolder` the
// program's path of `target`. Returns the names of the files placed, in listing order.
// Throws toolkit::Failure when a folder cannot be read or made or a file cannot be
// written.
// The folder of shipped sample recordings, seeded into a new working folder's folder of
// the same name when that is not there ("samples/NAME" among the names placed).
inline constexpr const char* kSamplesFolder = "samples";

std::vector<std::string> seedWorkingFolder(const std::filesystem::path& shipped,
                                           const std::filesystem::path& target,
                                           const std::string& programFolder);

} // namespace zentrova::platform
