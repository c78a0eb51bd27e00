#pragma once
// Where a tone's harmonics land once folded back below half the rate, and which of
// them one batch can tell apart. A harmonic within a bin of DC, of half the rate, of
// the fundamental or of another harmonic cannot be separated from it: its power goes
// into what it lands on, and every figure it enters cannot be measured at that
// frequency. Near a third, a quarter, a fifth or a sixth of the rate this is so for
// ordinary test tones (16 kHz or 12 kHz at 48 kHz).

#include <string>
#include <vector>

namespace zentrova::measure {

inline constexpr int kHighestHarmonic = 9;

struct HarmonicPlace {
    int order = 0;
    double bin = 0.0; // folded into 0 .. N/2
    // Empty when it can be separated; otherwise what it folds onto, as a sentence:
    // "h3 folds onto DC", "h2 folds onto the fundamental", "h3 and h2 fold together".
    std::string clash;
    bool ontoDc = false;
    bool ontoFundamental = false;
};

// A bin folded back into 0 .. n/2.
double foldedBin(double bin, int n);

// Orders 2 .. kHighestHarmonic of a tone at `bin` in a batch of n samples.
std::vector<HarmonicPlace> planHarmonics(double bin, int n);

} // namespace zentrova::measure
