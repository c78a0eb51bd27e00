/*
 * Checks the readers and writers of the program's small text files: settings, history, reorder
 * table, scale captions and first-start marker. Text reaches the readers through line sources, one
 * over a string and one over a file on disk, and both must cut it into the same lines. On top of
 * that sit the number rules, leadingNumber and toInt16, and then the parsers, most of which are
 * given a whole file as one string. Failures come as toolkit::Failure exceptions, which a helper
 * turns into plain codes so that a test can compare them. The tests share no state, and those that
 * need real files make their own temporary directory.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "state/support_files.h"
#include "state/support_lines.h"
#include "state/text_lines.h"
#include "tests/support/temp_dir.h"
#include "toolkit/failure.h"

namespace zentrova::core {
namespace {

// Runs f and gives the code of the toolkit::Failure it throws, or 0 when it returns normally.
// Checks written as "not 0" therefore accept any failure with a non-zero code, while those that
// name a code pin it down. Another type of exception is not caught here and fails the test by
// itself.
int failureCode(const std::function<void()>& f) {
    try {
        f();
    } catch (const toolkit::Failure& failure) {
        return failure.code();
    }
    return 0;
}

TEST(LeadingNumberTest, TakesTheLeadingNumberWithBlanksIgnored) {
    // Blanks are dropped even between digits, so "1 0 2 4" reads as 1024. Reading ends at the
    // first character that cannot continue the number: "12abc" gives 12, and "4E" gives 4 because
    // no exponent digits follow the E. Text with no number at its start gives 0, not a failure.
    const struct {
        const char* line;
        double value;
    } cases[] = {
        {" 888", 888}, {" 2 ", 2},        {"632", 632}, {"12abc", 12}, {"abc", 0},  {"", 0},
        {"  -5", -5},  {"1 0 2 4", 1024}, {"2.5", 2.5}, {"1e3", 1000}, {"D:\\", 0}, {"\t7", 7},
        {"+3", 3},     {".5", 0.5},       {"4E", 4},    {"-", 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(state::leadingNumber(c.line), c.value) << '"' << c.line << '"';
    }
}

TEST(LeadingNumberTest, RoundsHalvesToTheEvenNeighbourAndChecksSixteenBits) {
    // A half goes to the even neighbour, so 2.5 goes down to 2 while 3.5 goes up to 4.
    EXPECT_EQ(state::toInt16(2.5), 2);
    EXPECT_EQ(state::toInt16(3.5), 4);
    EXPECT_EQ(state::toInt16(-2.5), -2);
    // The range is checked on the rounded value: 32767.4 lies above the 16-bit maximum but rounds
    // to 32767 and is accepted.
    EXPECT_EQ(state::toInt16(32767.4), 32767);
    EXPECT_EQ(failureCode([] { state::toInt16(40000); }), toolkit::failure_codes::Overflow);
    EXPECT_EQ(failureCode([] { state::toInt16(-32769); }), toolkit::failure_codes::Overflow);
}

// Drains a source through the LineSource interface, so one helper serves both text in memory and
// files. The source is left at its end, and whatever the line holds when next returns false is not
// added.
std::vector<std::string> allLines(state::LineSource& source) {
    std::vector<std::string> lines;
    std::string line;
    while (source.next(line)) {
        lines.push_back(line);
    }
    return lines;
}

// The same lines from a text in memory and from the file that holds it, whatever the
// line ends and wherever the file's reads cut them.
TEST(SupportLinesTest, EveryLineEndNoPhantomLastLineAndLongLinesCut) {
    // The two cases built on this size reach the edge of a read only while it matches the reader's
    // own. With 16383 letters first, the carriage return is the last byte of one read and the line
    // feed the first of the next; taken apart, the pair would give an extra empty line. In the
    // over-long cases the surplus is dropped up to the line end and does not come back as a
    // further line.
    constexpr std::size_t kRead = 16 * 1024; // what the file reader takes at a time
    const std::string longest(state::kLongestLine, 'x');
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"mixed ends", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"empty lines", "a\r\n\r\n", {"a", ""}},
        {"nothing", "", {}},
        {"line feed before carriage return", "a\n\rb", {"a", "", "b"}},
        {"pair cut by a read",
         std::string(kRead - 1, 'p') + "\r\nq",
         {std::string(kRead - 1, 'p'), "q"}},
        {"lone carriage return at a read's end",
         std::string(kRead - 1, 'p') + "\rq\n",
         {std::string(kRead - 1, 'p'), "q"}},
        {"over-long line", longest + "yyyy\r\nnext", {longest, "next"}},
        {"over-long line over many reads",
         std::string(5 * kRead, 'z') + "\nend",
         {std::string(state::kLongestLine, 'z'), "end"}},
    };
    zentrova::testing::TempDir dir;
    for (const auto& c : cases) {
        state::TextLines text(c.text);
        EXPECT_EQ(allLines(text), c.lines) << c.what;
        const auto path = dir.path() / "lines.txt";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the reader opens it. Binary mode keeps the carriage returns and line
        // feeds exactly as given, and truncation clears the text of the case before.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        state::SupportFileLines file(path);
        EXPECT_EQ(allLines(file), c.lines) << c.what;
    }
}

// Only regular files are read: anything else is refused at the open, never waited on.
TEST(SupportLinesTest, RefusesWhatIsNotAFileAtOnce) {
    zentrova::testing::TempDir dir;
    const auto fifo = dir.path() / "pipe";
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a reader
    // that did not refuse it would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder");
    // The link leads to a device whose data never ends, so the check has to look at the link's
    // target and not at the link.
    std::filesystem::create_symlink("/dev/zero", dir.path() / "device");
    // A link to itself can be created because its target is not looked up. Following it fails, and
    // this must be reported as an access failure, unlike a name that does not exist.
    std::filesystem::create_symlink(dir.path() / "loop", dir.path() / "loop");
    const struct {
        const char* name;
        int code;
    } cases[] = {
        {"pipe", toolkit::failure_codes::PathFileAccess},
        {"folder", toolkit::failure_codes::PathFileAccess},
        {"device", toolkit::failure_codes::PathFileAccess},
        {"missing", toolkit::failure_codes::FileNotFound},
        {"loop", toolkit::failure_codes::PathFileAccess},
    };
    for (const auto& c : cases) {
        // The object is only constructed and no line is asked for, so the failure has to come from
        // the constructor.
        EXPECT_EQ(failureCode([&] { state::SupportFileLines lines(dir.path() / c.name); }), c.code)
            << c.name;
    }
}

// A file of any size is read only as far as its format needs: four good settings lines
// then a great deal of junk start like the four lines alone.
TEST(SupportLinesTest, ReadersStopWhereTheFormatHasWhatItNeeds) {
    zentrova::testing::TempDir dir;
    const auto path = dir.path() / "settings";
    {
        // The inner block closes the stream, so all of the data is in the file before it is read.
        std::ofstream out(path, std::ios::binary);
        out << " 632\r\n 2 \r\nD:\\\r\nD:\\SAMPLES\r\n";
        // The junk is 8 MiB without a single line end, so a request for a fifth line would have to
        // run through all of it.
        const std::string junk(1 << 20, '\x7f');
        for (int i = 0; i < 8; ++i) {
            out << junk;
        }
    }
    // Passes each request on to the real file reader and counts it. The count goes up before the
    // read, so even a request that found no line would show. Exactly 4 means the parser does not
    // look ahead after the last setting.
    struct CountingLines : state::LineSource {
        explicit CountingLines(const std::filesystem::path& p) : file(p) {}
        bool next(std::string& line) override {
            ++taken;
            return file.next(line);
        }
        state::SupportFileLines file;
        int taken = 0;
    } lines(path);
    const state::Settings s = state::parseSettings(lines);
    EXPECT_EQ(s.portData, 632);
    EXPECT_EQ(s.lastFolder, "D:\\SAMPLES");
    EXPECT_EQ(lines.taken, 4);
}

TEST(SettingsFileTest, ReadsFourLinesAndWritesTheNumbersWithTheirSpaces) {
    const state::Settings s =
        state::parseSettings(" 632\r\n 2 \r\nD:\\\r\nD:\\SAMPLES\r\nextra\r\n");
    EXPECT_EQ(s.portData, 632);
    EXPECT_EQ(s.selectedUnit, 2);
    EXPECT_EQ(s.currentPath, "D:\\");
    EXPECT_EQ(s.lastFolder, "D:\\SAMPLES");
    // The first number has a space before it, the second a space on both sides. A minus sign takes
    // the place of the leading space, so -1 is written as "-1" in the check below.
    EXPECT_EQ(state::formatSettings(888, 0, "C:\\", "C:\\DATA"),
              " 888\r\n 0 \r\nC:\\\r\nC:\\DATA\r\n");
    EXPECT_EQ(state::formatSettings(-1, 1, "C:\\", ""), "-1\r\n 1 \r\nC:\\\r\n\r\n");
}

TEST(SettingsFileTest, DamagedNumbersReadZeroButMissingLinesFail) {
    // The fourth line is empty but present, which is enough: lastFolder becomes the empty string.
    // The three-line text below lacks that line and fails.
    const state::Settings s = state::parseSettings("garbage\r\nxx\r\nC:\\\r\n\r\n");
    EXPECT_EQ(s.portData, 0);
    EXPECT_EQ(s.selectedUnit, 0);
    EXPECT_EQ(s.lastFolder, "");
    EXPECT_NE(failureCode([] { state::parseSettings(" 888\r\n 1 \r\nC:\\\r\n"); }), 0);
    EXPECT_EQ(failureCode([] { state::parseSettings("99999\r\n1\r\nC:\\\r\nC:\\\r\n"); }),
              toolkit::failure_codes::Overflow);
}

TEST(HistoryFileTest, SkipsEmptyLinesAndOnlyTheDuplicateOfTheEntryJustBefore) {
    // An empty line does not break a run of duplicates. The third C:\DATA is compared with the
    // last entry kept, still C:\DATA, and is dropped too. The parentheses around the vector keep
    // the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(state::parseHistory("C:\\DATA\r\nC:\\DATA\r\n\r\nC:\\DATA\r\nC:\\TEMP\r\n"),
              (std::vector<std::string>{"C:\\DATA", "C:\\TEMP"}));
    EXPECT_EQ(state::parseHistory("C:\\DATA\r\nC:\\TEMP\r\nC:\\DATA\r\n"),
              (std::vector<std::string>{"C:\\DATA", "C:\\TEMP", "C:\\DATA"}));
    EXPECT_EQ(state::parseHistory("C:\\data\r\nC:\\DATA\r\n").size(), 2u); // letter case counts
}

TEST(HistoryFileTest, HoldsAtMostOneHundredEntries) {
    std::string hundred;
    for (int i = 0; i < 100; ++i) {
        // Each folder is written twice, giving 200 lines but 100 entries. The limit thus counts
        // what is kept, not the lines read, and one further distinct entry fails instead of being
        // silently dropped.
        hundred += "C:\\F" + std::to_string(i) + "\r\nC:\\F" + std::to_string(i) + "\r\n";
    }
    EXPECT_EQ(state::parseHistory(hundred).size(), 100u);
    EXPECT_NE(failureCode([&] { state::parseHistory(hundred + "C:\\ONE-MORE\r\n"); }), 0);
}

TEST(ReorderTableFileTest, ReadsTheFirst1024LinesRounded) {
    std::string text;
    for (int i = 1; i <= 1030; ++i) {
        text += (i == 5 ? std::string(" 2.5") : std::to_string(i)) + "\r\n";
    }
    const auto table = state::parseReorderTable(text);
    EXPECT_EQ(table[1], 1);
    EXPECT_EQ(table[5], 2);
    EXPECT_EQ(table[1024], 1024);
}

TEST(ReorderTableFileTest, AShortTableOrAValueBeyondSixteenBitsFails) {
    std::string lines1023;
    for (int i = 1; i <= 1023; ++i) {
        lines1023 += "1\r\n";
    }
    EXPECT_NE(failureCode([&] { state::parseReorderTable(lines1023); }), 0);
    EXPECT_EQ(failureCode([&] { state::parseReorderTable(lines1023 + "40000\r\n"); }),
              toolkit::failure_codes::Overflow);
    EXPECT_EQ(failureCode([&] { state::parseReorderTable(lines1023 + "1\r\n"); }), 0);
}

TEST(ScalesFileTest, WritesTenDottedLinesAndReadsThemBack) {
    state::ScaleCaptions captions;
    for (int k = 0; k < 5; ++k) {
        captions.text1[static_cast<std::size_t>(k)] = "  n" + std::to_string(k) + " kHz";
        captions.text2[static_cast<std::size_t>(k)] = "|   |  (" + std::to_string(k) + ")";
    }
    const std::string file = state::formatScales(captions);
    // Each caption follows a dot, which the reader takes off again, so the caption's own leading
    // spaces survive the round trip. The 11 characters are the dot, the 8 of the caption and the
    // two of the line end.
    EXPECT_EQ(file.substr(0, 11), ".  n0 kHz\r\n");
    const state::ScaleCaptions back = state::parseScales(file);
    EXPECT_EQ(back.text1, captions.text1);
    EXPECT_EQ(back.text2, captions.text2);
}

TEST(ScalesFileTest, ACommaCutsACaptionAndShiftsTheRest) {
    const state::ScaleCaptions back =
        state::parseScales(".a,.b\r\n.c\r\n.d\r\n.e\r\n.f\r\n.g\r\n.h\r\n.i\r\n.j\r\n.k\r\n");
    // The comma makes two items of the first line, so the items are a to k. The first five, a to
    // e, fill text1 and the next five, f to j, fill text2; k is left over and ignored.
    EXPECT_EQ(back.text1[0], "a");
    EXPECT_EQ(back.text1[1], "b");
    EXPECT_EQ(back.text1[2], "c");
    EXPECT_EQ(back.text2[4], "j");
}

TEST(ScalesFileTest, FewerThanTenItemsFail) {
    EXPECT_NE(failureCode([] {
                  state::parseScales(".a\r\n.b\r\n.c\r\n.d\r\n.e\r\n.f\r\n.g\r\n.h\r\n.i\r\n");
              }),
              0);
}

TEST(MarkerFileTest, NamesTheDateAndTimeOfTheFirstStart) {
    // The fields go in as year, month, day, hour, minute, second, but the date is written month
    // first. Seconds are padded to two digits, so 5 becomes 05.
    EXPECT_EQ(state::formatMarker({2001, 12, 15, 14, 30, 5}),
              "Zentrova first loaded 12-15-2001 14:30:05\r\n");
}

} // namespace
} // namespace zentrova::core
