#pragma once
// The program's own path form: a drive letter, a colon and names separated by
// backslashes ("C:\DATA\2001"; "C:\" is the root of drive C:).

#include <string>
#include <string_view>
#include <vector>

namespace zentrova::platform {

struct ProgramPath {
    char drive = 'C';               // upper-case letter
    std::vector<std::string> names; // the names below the drive's root, outermost first
};

// Splits a program path. Forward slashes count as backslashes, empty names and "."
// are skipped, ".." goes up one name but never above the root; "D:" and "D:DATA"
// count from the root. Throws Failure 76 when the text does not begin with a drive
// letter and a colon, and 52 for a name holding a NUL character.
ProgramPath parseProgramPath(std::string_view text);

// Whether the last name written in a program path is a name of its own, not empty,
// "." or "..": "C:\DATA\x" ends in a name, "C:", "C:\DATA\" and "C:\DATA\.." do not.
bool endsInName(std::string_view text);

// "C:\" for a root, "C:\DATA\2001" below it.
std::string formatProgramPath(const ProgramPath& path);

} // namespace zentrova::platform
