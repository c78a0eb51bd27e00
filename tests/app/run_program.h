#pragma once
// Runs a program to its end in a given working folder and keeps what it printed.

#include <filesystem>
#include <string>
#include <vector>

namespace zentrova::testing {

struct ProgramRun {
    int exitCode = -1; // -1 when it did not end normally
    std::string out;
    std::string err;
};

ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::filesystem::path& workingFolder);

} // namespace zentrova::testing
