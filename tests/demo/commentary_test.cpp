// The four panels' commentary, byte for byte where its pieces are quoted, and the
// panel labels that show nothing.

#include <gtest/gtest.h>

#include "demo/commentary.h"
#include "tests/core/app_fixture.h"

namespace zentrova::testing {
namespace {

namespace tk = toolkit;

// Closes panels 1 to 3; panel 4 is the last and must not have it. Paragraphs are parted by two
// carriage returns with no line feeds, and the text starts with such a pair, so it can be joined
// straight onto a last sentence.
const std::string kNext = "\r\rClick OK and then click on next yellow panel.";

TEST(CommentaryTest, PanelOneIsExact) {
    // The quoted pieces are joined into one literal before the + is applied, so the closing line
    // is added once, after the whole text. The figures in the text agree with each other: a span
    // of 512 in round 1, halved nine times, is 1 in round 10.
    EXPECT_EQ(demo::commentary(1),
              "Panel 1\r\r"
              "Pairs of waveform values are sampled at intervals along the length of the full "
              "sample batch of 1024. On the first round the span between them is half the total "
              "number of samples (512). The analyis relates the difference between the sample "
              "values to specific (pre-calculated) sine and cosine values. Each result is stored "
              "in sequence. Sampling at this interval commences at sample 1 and proceeds for 512 "
              "samples. Round 2 then commences, again from sample 1, but this time the span is "
              "half the previous (256) and this time 2 pairs of samples are taken, the second "
              "pair commencing 256 places after sample 1. The process proceeds through 10 "
              "rounds, each round the span being halved and the sample pairs doubled." +
                  kNext);
}

TEST(CommentaryTest, PanelThreeIsExact) {
    // The magnify sentence is close to the one in panel 2 but not the same: panel 2 says the
    // values are "also increased". Merging the two into one shared string would break one of the
    // tests.
    EXPECT_EQ(demo::commentary(3),
              "Panel 3\r\r"
              "The third box shows the 'retained' analysis values, but 'sorted' into their final "
              "frequency-related positions, which are determined according to a complex "
              "mathematical notation. Again I do not understand the reasoning. However, I have "
              "analysed the relationship between the original and 'sorted' positions and a "
              "look-up table is used to position the values in box 3. The table may be examined "
              "via a text editor. It is named ZentrovaTable.txt and is held in the same "
              "directory (folder) as the other Zentrova files.\r\r"
              "In 'magnify' mode the sample values are increased (in relation to the 'Round' "
              "number) to make the value differences more apparent." +
                  kNext);
}

// Pins the start and the end of the text exactly, but the sentence between them only by its
// properties, so that sentence may be reworded within those limits.
TEST(CommentaryTest, PanelTwoHasItsQuotedPiecesInOrder) {
    const std::string t = demo::commentary(2);
    const std::string first = "Panel 2\r\rThe second box shows the calculated sine/cosine values "
                              "being stored in position as they occur. ";
    // This stops the test on a mismatch, because the cuts below count from the length of this
    // opening.
    ASSERT_EQ(t.substr(0, first.size()), first);
    const std::string rest =
        " During analysis, the Real and Imaginary samples are combined in relation to their span "
        "positions, so reducing the number of calculated samples, while increasing the values of "
        "those retained. The sample positions retained are directly related to equivalent "
        "frequency spectrum value(s), the higher the value, so the greater detected dominance "
        "of the equivalent frequency.\r\r"
        "This box (in normal mode) shows all sample position values as they occur. In 'magnify' "
        "mode, only the retained values are shown in each round.\r\r"
        "In 'magnify' mode the sample values are also increased (in relation to the 'Round' "
        "number) to make the value differences more apparent." +
        kNext;
    // Sizes are unsigned, so subtracting from a shorter text would wrap round to a huge number.
    // The check also makes sure that the opening and the ending do not overlap.
    ASSERT_GE(t.size(), first.size() + rest.size());
    EXPECT_EQ(t.substr(t.size() - rest.size()), rest);
    // The described sentence: one sentence between the two, on 'Real' and 'Imaginary'.
    const std::string middle =
        t.substr(first.size() - 1, t.size() - rest.size() - first.size() + 1);
    // The cut starts one place early to take in the space that ends the opening. With lengths 10
    // for the opening, 20 for the ending and 40 in all, it covers places 9 to 19, and the ending
    // starts at 20. It therefore holds at least that one space, and front() has something to
    // return.
    EXPECT_EQ(middle.front(), ' ');
    EXPECT_NE(middle.find("'Real'"), std::string::npos);
    EXPECT_NE(middle.find("'Imaginary'"), std::string::npos);
    // A single full stop stands for a single sentence, so an abbreviation or a file name in it
    // would fail here.
    EXPECT_EQ(std::count(middle.begin(), middle.end(), '.'), 1);
    EXPECT_EQ(middle.find('\r'), std::string::npos);
}

TEST(CommentaryTest, PanelFourEndsWithASignatureAndNoNextPanelLine) {
    const std::string t = demo::commentary(4);
    const std::string first =
        "Panel 4\r\rThe final box shows the graph of the final sorted analysis values. In the "
        "main Zentrova program there are frequency scales associated with each of the sampling "
        "rates (";
    EXPECT_EQ(t.substr(0, first.size()), first);
    EXPECT_NE(t.find("3 with"), std::string::npos);
    EXPECT_NE(t.find("2 with"), std::string::npos);
    // The search text begins with the bracket that closes the one opened at the end of the first
    // piece, so the list of sampling rates must end right before this sentence.
    EXPECT_NE(t.find(")."
                     " You can fine-tune the scales (using a signal generator) to suit minor "
                     "differences between your unit and mine. The scales can be stored to disk "
                     "for recall next time you use this software.\r\r"),
              std::string::npos);
    EXPECT_EQ(t.find("Click OK"), std::string::npos);
    // The 11 is the length of the text searched for: 9 for "software." and 2 for the carriage
    // returns. If that anchor changes, the number must change with it.
    const auto paragraphs = t.substr(t.find("software.\r\r") + 11);
    const auto credit = paragraphs.substr(0, paragraphs.find("\r\r"));
    EXPECT_EQ(std::count(credit.begin(), credit.end(), '.'), 5); // four sentences, one file name
    EXPECT_NE(credit.find(".TXT"), std::string::npos);
    // Skips the two carriage returns after the credit paragraph and takes all that is left. With
    // no carriage return in it, the signature is the last paragraph and a single line.
    const auto signature = paragraphs.substr(paragraphs.find("\r\r") + 2);
    EXPECT_FALSE(signature.empty());
    EXPECT_EQ(signature.find('\r'), std::string::npos);
}

class CommentaryClicks : public AppFixture {};

TEST_F(CommentaryClicks, PanelLabelsShowTheirTextAndTheOthersNothing) {
    ASSERT_TRUE(start());
    // Drops messages shown during the start, so the first check below cannot pass on one of them.
    platform.messages.clear();
    auto& demoForm = app().demoForm();
    // Label numbers and panel numbers part after the second pair: Label4 belongs to panel 3 and
    // Label5 to panel 4, while Label3 shows nothing.
    const std::pair<const char*, int> panels[] = {
        {"Label1", 1}, {"Label2", 2}, {"Label4", 3}, {"Label5", 4}};
    for (const auto& [label, panel] : panels) {
        // The lambda captures a structured binding, which standard C++ allows from C++20 on.
        app().gate().run([&] { demoForm.get<tk::Label>(label).userClick(); });
        // Guards the calls to back() below, which need at least one message in the list.
        ASSERT_FALSE(platform.messages.empty());
        EXPECT_EQ(platform.messages.back().text, demo::commentary(panel));
        EXPECT_EQ(platform.messages.back().icon, tk::MsgIcon::Information);
        EXPECT_EQ(m().Prompt, demo::commentary(panel));
    }
    // The count is kept before the silent labels are clicked. None of the three clicks may add to
    // it.
    const auto shown = platform.messages.size();
    for (const char* label : {"Label3", "Label6", "Label7"}) {
        app().gate().run([&] { demoForm.get<tk::Label>(label).userClick(); });
    }
    EXPECT_EQ(platform.messages.size(), shown);
}

} // namespace
} // namespace zentrova::testing
