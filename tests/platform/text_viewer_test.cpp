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

TEST(TextViewerTest, BuildsTheCommandFromVisualSplitAtSpacesOnly) {
    struct Case {
        const char* visual;
        std::string file;
        Words argv;
    };
    const std::vector<Case> cases{
        {nullptr, "/data/ZentrovaNotesDIR.TXT", {"xdg-open", "/data/ZentrovaNotesDIR.TXT"}},
        {"", "/n.TXT", {"xdg-open", "/n.TXT"}},
        {"   ", "/n.TXT", {"xdg-open", "/n.TXT"}},
        {"gedit", "/n.TXT", {"gedit", "/n.TXT"}},
        {"  code  --wait ", "/n.TXT", {"code", "--wait", "/n.TXT"}},
        {"my\tviewer \"x y\"", "/n.TXT", {"my\tviewer", "\"x", "y\"", "/n.TXT"}},
        {"gedit", "/a b; rm -rf 'c' \"d\".TXT", {"gedit", "/a b; rm -rf 'c' \"d\".TXT"}},
        {"gedit", "-n.TXT", {"gedit", "./-n.TXT"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(viewerCommand(c.visual, c.file), c.argv) << (c.visual ? c.visual : "(unset)");
    }
}

// A viewer that writes the arguments it was given, each ended by a NUL byte, into
// argv.out beside itself, and then ends.
class RecordingViewer {
public:
    RecordingViewer() {
        dir_.write("viewer",
                   "#!/bin/sh\n"
                   "out=\"$(dirname \"$0\")/argv.out\"\n"
                   "printf '%s\\0' \"$@\" > \"$out.part\" && mv \"$out.part\" \"$out\"\n");
        fs::permissions(dir_ / "viewer", fs::perms::owner_all);
    }
    std::string program() const { return (dir_ / "viewer").string(); }

    // The arguments once the viewer has written them; nothing if it never does.
    std::optional<Words> arguments() const {
        for (int i = 0; i < 1000 && !fs::exists(dir_ / "argv.out"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!fs::exists(dir_ / "argv.out")) {
            return std::nullopt;
        }
        Words words;
        std::string all = dir_.read("argv.out");
        for (std::size_t start = 0, end; (end = all.find('\0', start)) != std::string::npos;
             start = end + 1) {
            words.push_back(all.substr(start, end - start));
        }
        return words;
    }

private:
    testing::TempDir dir_;
};

// Sets an environment variable for the length of a test.
class EnvVar {
public:
    EnvVar(const char* name, const std::string& value) : name_(name) {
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
    const char* name_;
    std::optional<std::string> old_;
};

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
    const std::string files[] = {
        "/tmp/my notes; echo \"hi\" 'there' $HOME `id` & |.TXT",
        "/tmp/$(touch /tmp/zentrova-pwned).TXT",
        "/tmp/new\nline\ttab.TXT",
        "/tmp/\xC3\xA9t\xC3\xA9 \xE2\x82\xAC.TXT",
        "/tmp/" + std::string(251, 'n') + ".TXT",
    };
    for (const std::string& file : files) {
        RecordingViewer viewer;
        const EnvVar visual("VISUAL", viewer.program() + "  --readonly");
        startTextViewer(file);
        EXPECT_EQ(viewer.arguments(), (Words{"--readonly", file})) << file;
    }
    EXPECT_FALSE(std::filesystem::exists("/tmp/zentrova-pwned"));
}

TEST(TextViewerTest, TheStartedProgramIsCollectedWhenItEnds) {
    RecordingViewer viewer;
    const pid_t pid = startDetached({viewer.program(), "x"});
    ASSERT_TRUE(viewer.arguments().has_value());
    EXPECT_TRUE(reaped(pid)) << "the viewer stayed as a zombie";
}

TEST(TextViewerTest, AViewerThatCannotBeFoundIsAFileNotFoundFailureNamingIt) {
    testing::TempDir dir;
    const std::string missing = (dir / "no-such-viewer").string();
    const EnvVar visual("VISUAL", missing);
    try {
        startTextViewer("/tmp/notes.TXT");
        FAIL() << "no failure";
    } catch (const toolkit::Failure& f) {
        EXPECT_EQ(f.code(), toolkit::failure_codes::FileNotFound);
        EXPECT_NE(f.description().find(missing), std::string::npos) << f.description();
    }
    EXPECT_THROW(startDetached({"zentrova-no-such-viewer-in-path"}), toolkit::Failure);
}

} // namespace
} // namespace zentrova::platform
