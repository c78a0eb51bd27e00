/*
 * Holds the explanatory texts of the demonstration window and hands one out by panel number. Each
 * text is built afresh on request from literals, with no shared state. Demonstration::wire ties
 * the yellow labels to these numbers and shows the result in a message box. The texts describe
 * what the drawing code does, so a change to the rounds, the boxes or the magnify mode there needs
 * a matching change of wording here.
 */
#include "demo/commentary.h"

#include <stdexcept>

namespace zentrova::demo {

namespace {

// The first return ends the current line and the second leaves the empty one.
constexpr const char* kBreak = "\r\r"; // an empty line

// The leading std::string is needed because two plain literals cannot be joined with +. The
// figures match a run of 1024 samples: the span starts at 512 and Demonstration::endRound halves
// it, so round 2 has 256 and round 10 has 1.
std::string panel1() {
    return std::string("Panel 1") + kBreak +
           "Pairs of waveform values are sampled at intervals along the length of the full "
           "sample batch of 1024. On the first round the span between them is half the total "
           "number of samples (512). The analyis relates the difference between the sample "
           "values to specific (pre-calculated) sine and cosine values. Each result is stored in "
           "sequence. Sampling at this interval commences at sample 1 and proceeds for 512 "
           "samples. Round 2 then commences, again from sample 1, but this time the span is half "
           "the previous (256) and this time 2 pairs of samples are taken, the second pair "
           "commencing 256 places after sample 1. The process proceeds through 10 rounds, each "
           "round the span being halved and the sample pairs doubled." +
           kBreak + kNextPanel;
}

// The remark on magnify mode rests on two places in Demonstration: endRound wipes box 2 between
// rounds only when Magnify is ticked, and drawBox2 multiplies the values by 11 less the round
// number, which is 10 in round 1 and 1 in round 10.
std::string panel2() {
    return std::string("Panel 2") + kBreak +
           "The second box shows the calculated sine/cosine values being stored in position as "
           "they occur." +
           " According to the author of the routine credited in panel 4, some of these values "
           "are to be regarded as 'Real' and the others as 'Imaginary', for reasons that I must "
           "admit I do not understand." +
           " During analysis, the Real and Imaginary samples are combined in relation to their "
           "span positions, so reducing the number of calculated samples, while increasing the "
           "values of those retained. The sample positions retained are directly related to "
           "equivalent frequency spectrum value(s), the higher the value, so the greater "
           "detected dominance of the equivalent frequency." +
           kBreak +
           "This box (in normal mode) shows all sample position values as they occur. In "
           "'magnify' mode, only the retained values are shown in each round." +
           kBreak +
           "In 'magnify' mode the sample values are also increased (in relation to the 'Round' "
           "number) to make the value differences more apparent." +
           kBreak + kNextPanel;
}

// The sorting described here is the ReorderTable lookup in Demonstration::drawBox3, which picks
// the column for each value. The file name is plain text within the message, so renaming the table
// file means editing it here too.
std::string panel3() {
    return std::string("Panel 3") + kBreak +
           "The third box shows the 'retained' analysis values, but 'sorted' into their final "
           "frequency-related positions, which are determined according to a complex "
           "mathematical notation. Again I do not understand the reasoning. However, I have "
           "analysed the relationship between the original and 'sorted' positions and a look-up "
           "table is used to position the values in box 3. The table may be examined via a text "
           "editor. It is named ZentrovaTable.txt and is held in the same directory (folder) as "
           "the other Zentrova files." +
           kBreak +
           "In 'magnify' mode the sample values are increased (in relation to the 'Round' "
           "number) to make the value differences more apparent." +
           kBreak + kNextPanel;
}

// The last panel closes with a greeting in place of kNextPanel, as no further panel follows.
std::string panel4() {
    return std::string("Panel 4") + kBreak +
           "The final box shows the graph of the final sorted analysis values. In the main "
           "Zentrova program there are frequency scales associated with each of the sampling "
           "rates" +
           " (3 with the P-Zentrova analyser board, 2 with the P-Marvix dual-channel PIC "
           "scope)." +
           " You can fine-tune the scales (using a signal generator) to suit minor differences "
           "between your unit and mine. The scales can be stored to disk for recall next time "
           "you use this software." +
           kBreak +
           "The analysis routine that forms the heart of this analyser is a modified form of a "
           "fast Fourier transform routine that its author kindly published for others to use." +
           " Without it this analyser could not have been built." +
           " Its earlier form can be read, with explanatory comments, in the text file "
           "ZentrovaFFT.TXT that accompanies this program." +
           " Comparing the two shows where the routine was changed to suit the PIC units." +
           kBreak + "With best wishes from the maker of the Zentrova analyser.";
}

} // namespace

std::string commentary(int panel) {
    switch (panel) {
    case 1:
        return panel1();
    case 2:
        return panel2();
    case 3:
        return panel3();
    case 4:
        return panel4();
    default:
        // Panels count from 1, so 0 throws as well as 5. The number is not the label's own: Label4
        // asks for panel 3.
        throw std::out_of_range("no commentary panel " + std::to_string(panel));
    }
}

} // namespace zentrova::demo
