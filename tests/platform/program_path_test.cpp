/*
 * Checks the parsing of program paths as text alone, without touching the disk. A path becomes a
 * capital drive letter and a list of names, and formatting these gives the canonical spelling.
 * Texts that cannot be split this way throw a Failure, and endsInName answers from the raw text
 * what the parsed form no longer shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/program_path.h"
#include "toolkit/failure.h"

namespace zentrova::platform {
namespace {

namespace fc = toolkit::failure_codes;

TEST(ProgramPathTest, SplitsAndWritesBackTheCanonicalForm) {
    struct Case {
        std::string text;
        char drive;
        std::vector<std::string> names;
        std::string canonical;
    };
    // ".." takes away the name before it: A, B, "..", C leaves A and C. At the root there is
    // nothing to take away, so C:\..\..\A is C:\A. Slashes count as backslashes, and doubled ones
    // add no empty name.
    const std::vector<Case> cases{
        {"C:\\DATA\\2001", 'C', {"DATA", "2001"}, "C:\\DATA\\2001"},
        {"c:\\data\\", 'C', {"data"}, "C:\\data"},
        {"D:", 'D', {}, "D:\\"},
        {"d:\\", 'D', {}, "D:\\"},
        {"E:SAMPLES", 'E', {"SAMPLES"}, "E:\\SAMPLES"},
        {"C:/data//x/./y", 'C', {"data", "x", "y"}, "C:\\data\\x\\y"},
        {"C:\\A\\B\\..\\C", 'C', {"A", "C"}, "C:\\A\\C"},
        {"C:\\..\\..\\A", 'C', {"A"}, "C:\\A"},
        {"C:\\My Data\\x.y.z", 'C', {"My Data", "x.y.z"}, "C:\\My Data\\x.y.z"},
    };
    for (const Case& c : cases) {
        const ProgramPath p = parseProgramPath(c.text);
        EXPECT_EQ(p.drive, c.drive) << c.text;
        EXPECT_EQ(p.names, c.names) << c.text;
        EXPECT_EQ(formatProgramPath(p), c.canonical) << c.text;
    }
}

TEST(ProgramPathTest, RefusesTextsThatAreNoProgramPaths) {
    struct Case {
        std::string text;
        int code;
    };
    // The length 8 is given because the text holds a NUL byte; without it the string would end
    // after C:\DA and be a good path.
    const std::vector<Case> cases{
        {"", fc::PathNotFound},
        {"DATA\\2001", fc::PathNotFound},
        {"\\DATA", fc::PathNotFound},
        {"1:\\DATA", fc::PathNotFound},
        {std::string("C:\\DA\0TA", 8), fc::BadFileName},
    };
    for (const Case& c : cases) {
        try {
            parseProgramPath(c.text);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no failure for " << c.text;
        } catch (const toolkit::Failure& f) {
            EXPECT_EQ(f.code(), c.code) << c.text;
        }
    }
}

TEST(ProgramPathTest, TellsWhetherThePathEndsInAName) {
    struct Case {
        const char* text;
        bool endsInName;
    };
    const std::vector<Case> cases{
        {"C:\\DATA\\x.TZA", true}, {"C:x", true},        {"C:/DATA/x", true},
        {"C:\\DATA\\..\\x", true}, {"C:", false},        {"C:\\", false},
        {"C:\\DATA\\", false},     {"C:\\DATA/", false}, {"C:\\DATA\\.", false},
        {"C:\\DATA\\..", false},   {"C:..", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(endsInName(c.text), c.endsInName) << c.text;
    }
}

} // namespace
} // namespace zentrova::platform
