// The support files shipped in data/: what every new working folder starts from.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "state/support_files.h"

namespace zentrova::core {
namespace {

std::string shipped(const char* name) {
    std::ifstream in(std::filesystem::path(ZENTROVA_DATA_DIR) / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

int bitReversed10(int v) {
    int r = 0;
    for (int b = 0; b < 10; ++b) {
        r = (r << 1) | ((v >> b) & 1);
    }
    return r;
}

TEST(ShippedDataTest, ReorderTableNamesWhereTheBitReversalMovesEachPosition) {
    const auto table = state::parseReorderTable(shipped(state::kTableFile));
    for (int i = 1; i <= 1024; ++i) {
        ASSERT_EQ(table[static_cast<std::size_t>(i)], bitReversed10(i - 1) + 1) << i;
    }
    EXPECT_EQ(table[2], 513);
    EXPECT_EQ(table[3], 257);
    EXPECT_EQ(table[4], 769);
}

TEST(ShippedDataTest, SettingsChooseTheFirstPortNoUnitAndDriveC) {
    const state::Settings s = state::parseSettings(shipped(state::kSettingsFile));
    EXPECT_EQ(s.portData, 888);
    EXPECT_EQ(s.selectedUnit, 0);
    EXPECT_EQ(s.currentPath, "C:\\");
    EXPECT_EQ(s.lastFolder, "C:\\");
}

// Each default caption: its length and its tokens at 1-based columns, spaces elsewhere.
struct Caption {
    bool numbers; // Text1 (numbers) or Text2 (marks)
    int k;
    std::size_t length;
    std::vector<std::pair<int, std::string>> tokens;
};

std::string layOut(const Caption& c) {
    std::string s(c.length, ' ');
    for (const auto& [column, text] : c.tokens) {
        s.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    }
    return s;
}

std::vector<std::pair<int, std::string>> marks(std::initializer_list<int> columns) {
    std::vector<std::pair<int, std::string>> out;
    for (int c : columns) {
        out.emplace_back(c, "|");
    }
    return out;
}

std::vector<std::pair<int, std::string>> plus(std::vector<std::pair<int, std::string>> a,
                                              std::vector<std::pair<int, std::string>> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(ShippedDataTest, ScalesHoldTheTenDefaultCaptionsColumnForColumn) {
    const auto zMarks = marks({1, 31, 68, 99, 130});
    const auto mMarks = marks({2, 5, 11, 26, 38, 53, 64, 77, 91, 104, 118, 132});
    const std::vector<Caption> captions = {
        {true,
         0,
         150,
         {{28, "10"},
          {63, "20"},
          {91, "30"},
          {120, "40"},
          {126, "kHz"},
          {132, "P-Zentrova"},
          {143, "Slow"},
          {148, "(0)"}}},
        {true,
         1,
         146,
         {{27, "100"},
          {61, "200"},
          {88, "300"},
          {116, "400"},
          {122, "kHz"},
          {128, "P-Zentrova"},
          {139, "Norm"},
          {144, "(1)"}}},
        {true,
         2,
         156,
         {{29, "1"},
          {65, "2"},
          {94, "3"},
          {124, "4"},
          {130, "kHz"},
          {136, "P-Zentrova"},
          {147, "V.Slow"},
          {154, "(2)"}}},
        {true,
         3,
         137,
         {{1, "1"},
          {3, "2"},
          {8, "5"},
          {19, "10"},
          {30, "15"},
          {42, "20"},
          {50, "25"},
          {61, "30"},
          {73, "35"},
          {84, "40"},
          {95, "45"},
          {107, "50"},
          {113, "kHz"},
          {119, "P-Marvix"},
          {130, "Norm"},
          {135, "(3)"}}},
        {true,
         4,
         152,
         {{22, "1"},
          {48, "2"},
          {70, "3"},
          {96, "4"},
          {122, "5"},
          {129, "kHz"},
          {135, "P-Marvix"},
          {145, "Slow"},
          {150, "(4)"}}},
        {false, 0, 155, plus(zMarks, {{136, "P-Zentrova"}, {148, "Slow"}, {153, "(0)"}})},
        {false, 1, 156, plus(zMarks, {{136, "P-Zentrova"}, {149, "Norm"}, {154, "(1)"}})},
        {false, 2, 157, plus(zMarks, {{136, "P-Zentrova"}, {148, "V.Slow"}, {155, "(2)"}})},
        {false, 3, 156, plus(mMarks, {{139, "P-Marvix"}, {149, "Norm"}, {154, "(3)"}})},
        {false, 4, 157, plus(mMarks, {{139, "P-Marvix"}, {150, "Slow"}, {155, "(4)"}})},
    };
    const state::ScaleCaptions read = state::parseScales(shipped(state::kScalesFile));
    for (const auto& c : captions) {
        const auto& actual = (c.numbers ? read.text1 : read.text2)[static_cast<std::size_t>(c.k)];
        EXPECT_EQ(actual, layOut(c)) << (c.numbers ? "Text1(" : "Text2(") << c.k << ")";
    }
    EXPECT_EQ(state::formatScales(read),
              shipped(state::kScalesFile)); // one "." before each, CR LF after
}

} // namespace
} // namespace zentrova::core
