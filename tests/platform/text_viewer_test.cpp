/*
 * Checks how a text file is handed to an outside viewer: the command line that is built, the
 * choice among several viewers, and the start of the process. Small shell scripts in temporary
 * folders play the viewer and write down the arguments they received, which the test waits for and
 * compares. Because the viewer runs as a separate process, results are polled for with a time
 * limit.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/detached_process.h"
#include "platform/text_viewer.h"
#include "tests/support/temp_dir.h"
#include "toolkit/failure.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

// Sets an environment variable for the length of a test.
class EnvVar {
public:
    EnvVar(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv, which may make the pointer from getenv invalid.
        // When the variable was not set, old_ stays empty and the destructor removes it again.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvVar() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(TextViewerTest, TheFileFollowsTheViewersWordsAndNeverPassesForAnOption) {
    struct Case {
        Words viewer;
        std::string file;
        Words argv;
    };
    // Each word is an argument of its own, so blanks and quotes in a file name need no escaping. A
    // name that begins with "-" gets "./" in front, which names the same file but cannot be read
    // as an option.
    const std::vector<Case> cases{
        {{"xdg-open"}, "/data/ZentrovaNotesDIR.TXT", {"xdg-open", "/data/ZentrovaNotesDIR.TXT"}},
        {{"gio", "open"}, "/n.TXT", {"gio", "open", "/n.TXT"}},
        {{"gedit"}, "/a b; rm -rf 'c' \"d\".TXT", {"gedit", "/a b; rm -rf 'c' \"d\".TXT"}},
        {{"gedit"}, "-n.TXT", {"gedit", "./-n.TXT"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(viewerCommand(c.viewer, c.file), c.argv) << c.file;
    }
}

// The viewer is started without a terminal, where a terminal editor ($VISUAL is
// usually one) would show nothing: only graphical openers are tried, the desktop's own
// first.
TEST(TextViewerTest, OnlyGraphicalViewersAreTriedTheDesktopsOpenerFirst) {
    const EnvVar visual("VISUAL", "vim");
    const EnvVar editor("EDITOR", "nano");
    const auto& viewers = textViewers();
    // Stops the test here, since front() on an empty list would be undefined.
    ASSERT_FALSE(viewers.empty());
    EXPECT_EQ(viewers.front(), Words{"xdg-open"});
    for (const Words& viewer : viewers) {
        EXPECT_NE(viewer.front(), "vim");
        EXPECT_NE(viewer.front(), "nano");
    }
}

// A viewer that writes the arguments it was given, each ended by a NUL byte, into
// argv.out beside itself, and then ends.
class RecordingViewer {
public:
    RecordingViewer() {
        // The script writes to argv.out.part and renames it when complete, so a test that sees
        // argv.out never reads half a list.
        dir_.write("viewer",
                   "#!/bin/sh\n"
                   "out=\"$(dirname \"$0\")/argv.out\"\n"
                   "printf '%s\\0' \"$@\" > \"$out.part\" && mv \"$out.part\" \"$out\"\n");
        fs::permissions(dir_ / "viewer", fs::perms::owner_all);
    }
    std::string program() const { return (dir_ / "viewer").string(); }

    // The arguments once the viewer has written them; nothing if it never does.
    std::optional<Words> arguments() const {
        // Waits up to 1000 times 10 ms, about ten seconds, and stops as soon as the file appears.
        for (int i = 0; i < 1000 && !fs::exists(dir_ / "argv.out"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!fs::exists(dir_ / "argv.out")) {
            return std::nullopt;
        }
        Words words;
        std::string all = dir_.read("argv.out");
        // Arguments may hold blanks and line breaks but never a NUL byte, so that byte divides
        // them without doubt. For "a\0b\0" the loop takes "a" from 0 to 1 and "b" from 2 to 3,
        // then finds no further NUL and ends.
        for (std::size_t start = 0, end; (end = all.find('\0', start)) != std::string::npos;
             start = end + 1) {
            words.push_back(all.substr(start, end - start));
        }
        return words;
    }

private:
    testing::TempDir dir_;
};

// Signal 0 sends nothing and only asks whether the process exists. A process that has ended but
// was not waited for still exists as a zombie, so ESRCH comes only after it has been collected.
bool reaped(pid_t pid) {
    for (int i = 0; i < 1000; ++i) {
        if (::kill(pid, 0) != 0 && errno == ESRCH) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(TextViewerTest, HandsTheFileNameToTheViewerAsOneUnchangedArgument) {
    // None of these files is created; only their names are passed on. The last is 251 + 4 = 255
    // bytes long, the longest file name Linux allows.
    const std::string files[] = {
        "/tmp/my notes; echo \"hi\" 'there' $HOME `id` & |.TXT",
        "/tmp/$(touch /tmp/zentrova-pwned).TXT",
        "/tmp/new\nline\ttab.TXT",
        "/tmp/\xC3\xA9t\xC3\xA9 \xE2\x82\xAC.TXT",
        "/tmp/" + std::string(251, 'n') + ".TXT",
    };
    for (const std::string& file : files) {
        // A new viewer for each name, so that an argv.out left by the previous one cannot be taken
        // for this result.
        RecordingViewer viewer;
        startTextViewer(file, {{viewer.program(), "--readonly"}});
        EXPECT_EQ(viewer.arguments(), (Words{"--readonly", file})) << file;
    }
    // The file would exist if a shell had run the command inside the second name.
    EXPECT_FALSE(std::filesystem::exists("/tmp/zentrova-pwned"));
}

// Viewers that are not installed are passed over; when none is, the failure says that
// no text viewer was found and names every one tried.
TEST(TextViewerTest, TheFirstInstalledViewerOpensTheFileOrAllTriedAreNamed) {
    testing::TempDir dir;
    const std::string first = (dir / "no-such-opener").string();
    const std::string second = (dir / "no-such-editor").string();
    RecordingViewer viewer;
    // Two viewers that do not exist come before the one that does. The third gets only the file
    // name, so the --new-window of the second must not carry over to it.
    startTextViewer("/tmp/notes.TXT", {{first}, {second, "--new-window"}, {viewer.program()}});
    EXPECT_EQ(viewer.arguments(), (Words{"/tmp/notes.TXT"}));

    try {
        startTextViewer("/tmp/notes.TXT", {{first}, {second, "--new-window"}});
        FAIL() << "no failure";
    } catch (const toolkit::Failure& f) {
        EXPECT_EQ(f.code(), toolkit::failure_codes::FileNotFound);
        // The words of one viewer are joined by a blank, and the viewers are divided by a comma.
        EXPECT_EQ(f.description(),
                  "No text viewer found (tried " + first + ", " + second + " --new-window)");
    }
}

TEST(TextViewerTest, TheStartedProgramIsCollectedWhenItEnds) {
    RecordingViewer viewer;
    const pid_t pid = startDetached({viewer.program(), "x"});
    // Waiting for the arguments first proves that the program really ran, so its absence
    // afterwards means it was collected.
    ASSERT_TRUE(viewer.arguments().has_value());
    EXPECT_TRUE(reaped(pid)) << "the viewer stayed as a zombie";
}

TEST(TextViewerTest, AProgramThatCannotBeFoundIsAFileNotFoundFailureNamingIt) {
    testing::TempDir dir;
    const std::string missing = (dir / "no-such-viewer").string();
    try {
        startDetached({missing, "/tmp/notes.TXT"});
        FAIL() << "no failure";
    } catch (const toolkit::Failure& f) {
        EXPECT_EQ(f.code(), toolkit::failure_codes::FileNotFound);
        EXPECT_NE(f.description().find(missing), std::string::npos) << f.description();
    }
    // A name without a slash is looked for along PATH, and its absence there must reach the caller
    // as an exception too.
    EXPECT_THROW(startDetached({"zentrova-no-such-viewer-in-path"}), toolkit::Failure);
}

} // namespace
} // namespace zentrova::platform
