#pragma once
// The formats of the support files in the working folder: settings, folder history,
// first-run marker, reorder table and frequency scales. Each reader takes lines only
// until it has what its format needs.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "state/support_lines.h"
#include "state/zentrova_module1.h"
#include "toolkit/platform_services.h"

namespace zentrova::state {

inline constexpr const char* kSettingsFile = "ZentrovaSettings.txt";
inline constexpr const char* kHistoryFile = "ZentrovaHistory.txt";
inline constexpr const char* kMarkerFile = "ZentrovaClear.txt";
inline constexpr const char* kTableFile = "ZentrovaTable.txt";
inline constexpr const char* kScalesFile = "ZentrovaScales.TXT";
inline constexpr const char* kNotesFile = "ZentrovaNotesDIR.TXT";

inline constexpr int kScaleCaptions = 5;

struct Settings {
    Int16 portData = 0;
    Int16 selectedUnit = 0;
    std::string currentPath; // line 3, unchanged
    std::string lastFolder;  // line 4, unchanged: the text of the history box
};

// Four lines; fewer is a failure (62, input past end of file). Numbers are the lines'
// leading numbers; one that does not fit 16 bits is an overflow (6).
Settings parseSettings(LineSource& lines);
Settings parseSettings(std::string_view text);
std::string formatSettings(Int16 portData, Int16 selectedUnit, const std::string& currentPath,
                           const std::string& lastFolder);

// History folders in file order, skipping empty lines and a line equal to the entry
// kept just before it. More than 100 kept entries is a failure (9).
std::vector<std::string> parseHistory(LineSource& lines);
std::vector<std::string> parseHistory(std::string_view text);
// One line per folder, each ended by a carriage return and a line feed.
std::string formatHistory(const std::vector<std::string>& folders);

// Entries 1..1024 of the reorder table; a short file (62) or a value that does not
// fit 16 bits (6) is a failure. Lines after the 1024th are ignored.
std::array<Int16, kReorderRoom + 1> parseReorderTable(LineSource& lines);
std::array<Int16, kReorderRoom + 1> parseReorderTable(std::string_view text);

// The ten captions: Text1(0..4) then Text2(0..4). An item ends at a comma or at a line
// end and loses its first character. Fewer than ten items is a failure (62).
struct ScaleCaptions {
    std::array<std::string, kScaleCaptions> text1;
    std::array<std::string, kScaleCaptions> text2;
};
ScaleCaptions parseScales(LineSource& lines);
ScaleCaptions parseScales(std::string_view text);
std::string formatScales(const ScaleCaptions& captions);

// "Zentrova first loaded mm-dd-yyyy hh:mm:ss" and its line end.
std::string formatMarker(const toolkit::DateTime& when);

} // namespace zentrova::state
