// The desktop program's command line, checked before any window: help and refused
// options never need a display, and a missing display is said plainly.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/app/run_program.h"
#include "tests/support/temp_dir.h"
#include "zentrova_version.h"

namespace zentrova::testing {
namespace {

// Removes the display variables for the length of a test.
class NoDisplay {
public:
    // Each variable's value is copied before it is unset, because the pointer getenv gives may not
    // outlive a change to the environment.
    NoDisplay() {
        for (int i = 0; i < 3; ++i) {
            if (const char* v = std::getenv(kNames[i])) {
                saved_[i] = v;
            }
            ::unsetenv(kNames[i]);
        }
    }
    ~NoDisplay() {
        for (int i = 0; i < 3; ++i) {
            // An empty optional means the variable was not set, so it stays unset; one that was
            // set to an empty string is put back as empty.
            if (saved_[i]) {
                ::setenv(kNames[i], saved_[i]->c_str(), 1);
            }
        }
    }

private:
    // QT_QPA_PLATFORM goes too: a value such as "offscreen" lets Qt start with no display, and the
    // rows expecting status 1 would then not hold.
    static constexpr const char* kNames[3] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    std::optional<std::string> saved_[3];
};

// Each row is one start of the program. Status 0 is an answered request, 2 a refused option, and 1
// options that were accepted but found no display to open a window on.
TEST(ZentrovaOptionsTest, RefusedOrHelpOptionsNeedNoDisplay) {
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* says; // on standard error, or standard output for help
    } cases[] = {
        {{"--help"}, 0, "Usage: zentrova"},
        {{"--version"}, 0, "zentrova " ZENTROVA_VERSION "\n"},
        {{"--port=sim", "--version"}, 0, "zentrova " ZENTROVA_VERSION "\n"},
        {{"--workdir="}, 2, "--workdir= needs a value"},
        {{"--data="}, 2, "--data= needs a value"},
        {{"--workdir"}, 2, "--workdir needs a value"},
        {{"--port=serial"}, 2, "unknown port choice --port=serial"},
        {{"--colour=red"}, 2, "unknown option --colour=red"},
        {{"--pause-scale=0"}, 2, "--pause-scale=0: the scale is a number from 0.1 to 1000"},
        {{"--pause-scale=2,5"}, 2, "the scale is a number from 0.1 to 1000"},
        {{"--pause-scale"}, 2, "--pause-scale needs a value"},
        {{"--pause-scale=3", "--version"}, 0, "zentrova " ZENTROVA_VERSION "\n"},
        {{"--pause-scale=2.5"}, 1, "no graphical display here"},
        {{"--source=microphone"}, 2, "unknown source --source=microphone"},
        {{"--source=audio:alsa_input.usb-1"}, 1, "no graphical display here"},
        {{}, 1, "no graphical display here"},
    };
    // Declared outside the loop, so the variables are missing for every row and come back when the
    // test ends, even if it ends early.
    NoDisplay noDisplay;
    TempDir dir;
    for (const auto& c : cases) {
        const ProgramRun run = runProgram(ZENTROVA_PROGRAM, c.args, dir.path());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.says;
        // The two streams are joined, so one search serves help and version as well as the
        // refusals.
        EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << run.out << run.err;
        // A refused option must also bring the usage text, and on standard error; rows with status
        // 1 are not held to this.
        if (c.exitCode == 2) {
            EXPECT_NE(run.err.find("Usage: zentrova"), std::string::npos) << c.says;
        }
    }
    // All the rows share one folder, so a single look at the end covers every run.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "nothing is written";
}

} // namespace
} // namespace zentrova::testing
