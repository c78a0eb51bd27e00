#include <gtest/gtest.h>

#include <string>

#include "platform/dos_pattern.h"

namespace zentrova::platform {
namespace {

struct Case {
    const char* pattern;
    const char* name;
    bool matches;
};

class DosPatternTest : public ::testing::TestWithParam<Case> {};

TEST_P(DosPatternTest, MatchesAsTheDosFileListsDid) {
    const Case& c = GetParam();
    EXPECT_EQ(matchesDosPattern(c.pattern, c.name), c.matches)
        << '"' << c.pattern << "\" against \"" << c.name << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Table, DosPatternTest,
    ::testing::Values(
        // The sample-file kinds.
        Case{"*.TZA", "1215A.TZA", true}, Case{"*.TZA", "1215a.tza", true},
        Case{"*.TZA", "1215A.TZ", false}, Case{"*.TZA", "1215A.TZAX", false},
        Case{"*.TZA", "old.copy.TZA", true}, Case{"*.TZA", "TZA", false},
        Case{"*.W??", "X.W01", true}, Case{"*.W??", "x.w0", true}, Case{"*.W??", "X.W", true},
        Case{"*.W??", "X", false}, Case{"*.W??", "X.W012", false}, Case{"*.W??", "X.W.1", false},
        Case{"*.W??", "X.Q01", false}, Case{"*.QDK", "run.qdk", true},
        // The "All" pattern lists every name, with or without an extension.
        Case{"*.???", "X", true}, Case{"*.???", "X.W01", true}, Case{"*.???", "notes.text", true},
        Case{"*.???", "a.b.c", true}, Case{"*.*", "README", true},
        // A filter text in front of the kind.
        Case{"1215*.TZA", "1215.TZA", true}, Case{"1215*.TZA", "12150001.tza", true},
        Case{"1215*.TZA", "0121500.TZA", false}, Case{"1215*.TZA", "1215.W01", false},
        // "?" is one character, never a dot, or none at the end or before a dot.
        Case{"A?C", "ABC", true}, Case{"A?C", "AC", false}, Case{"A?C", "A.C", false},
        Case{"AB?", "AB", true}, Case{"AB?.T", "AB.T", true}, Case{"??.T", "ABC.T", false},
        // "." also matches the end of a name.
        Case{"NAME.", "NAME", true}, Case{"NAME.", "NAME.", true}, Case{"NAME.T", "NAME", false},
        // A run of "*" matches as one "*" does.
        Case{"**.TZA", "A.TZA", true}, Case{"A***", "A", true}, Case{"*.**", "X", true},
        Case{"**B", "AB", true}, Case{"**B", "BA", false},
        // Plain letters and the empty cases.
        Case{"ABC", "abc", true}, Case{"ABC", "ABCD", false}, Case{"", "", true},
        Case{"", "A", false}, Case{"*", "", true}));

} // namespace
} // namespace zentrova::platform
