#pragma once
// The fit of a batch's tone with its harmonics and the other lines found beside it, as
// the steps after the tone's search refine it: which harmonics are fitted (those that
// fold onto nothing and have no line too close), the tone's and the other lines'
// frequencies as the last fit left them, and what that fit leaves with its Hann
// spectrum, worked out once a fit.
//
// Example:
//     ToneFit tone(samples, found.start); // throws NoTone
//     tone.otherOmegas.push_back(omega);
//     tone.refit();
//     const FitResidual& rest = tone.residual();

#include <complex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "measure/harmonic_plan.h"
#include "measure/line_fit.h"

namespace zentrova::measure {

struct FitPlan {
    std::vector<HarmonicPlace> places;
    std::vector<int> fitted;           // orders of the tone's family, 1 first
    std::vector<std::string> tooClose; // per order 2..9: why a line beside it spoils it
};

// What a fit leaves.
struct FitResidual {
    std::vector<double> left;                   // sample by sample
    std::vector<std::complex<double>> spectrum; // its Hann spectrum
    std::vector<double> powers;                 // that spectrum's bin powers
    // The logarithms of the powers the floor's readings have looked at (NaN where none
    // has yet), kept for the next reading of the same spectrum.
    mutable std::vector<double> logs;
};

class ToneFit {
public:
    // Plans the harmonics of a tone at `start` (fractional bins from DC) and fits the
    // tone with those that can be told apart.
    ToneFit(std::span<const double> x, double start);

    // Fits the tone, its planned harmonics and the other lines again, from their present
    // frequencies, which it then refines. Throws NoTone when they cannot be told apart.
    void refit();
    const LineFit& fit() const { return *fit_; }
    // What the present fit leaves: sample by sample, and with its spectrum.
    const std::vector<double>& left();
    // The sum of the squares of what it leaves.
    double leftEnergy();
    const FitResidual& residual();
    // For a line at `bin` within kNearAnEnd bins of DC or half the rate, where the fit has
    // lines, the bin powers of what a fit of DC and the tone alone leaves, the other lines'
    // own bins left out (no power): there the fit's lines crowd (harmonics
    // folded there, lines the fit took out of a floor rising towards the end), every bin is
    // some line's neighbour, and what the whole fit leaves holds less of the floor than the
    // floor holds. Null elsewhere, or when that fit cannot be made.
    const std::vector<double>* floorNear(double bin);
    // The bin powers of what a fit of DC and the tone alone leaves, every other line in
    // them; empty when that fit cannot be made.
    const std::vector<double>& toneAlone();
    int samples() const { return n_; }
    // The tone's frequency in fractional bins from DC.
    double toneBin() const;

    std::span<const double> x;
    FitPlan plan;
    double omega = 0.0;              // the tone's, radians per sample
    std::vector<double> otherOmegas; // the other lines', radians per sample

private:
    // Where the fitted harmonics and the other lines lie, in fractional bins from DC.
    std::vector<double> otherLineBins() const;

    int n_ = 0;
    std::optional<LineFit> fit_;
    FitResidual residual_;
    double leftEnergy_ = 0.0;
    bool leftIsFresh_ = false;
    bool spectrumIsFresh_ = false;
    std::vector<double> toneAlone_;
    bool toneAloneIsFresh_ = false;
    std::vector<double> floorNear_;
    bool floorNearIsFresh_ = false;
};

} // namespace zentrova::measure
