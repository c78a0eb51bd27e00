#pragma once
// A least-squares fit of DC and several families of sinusoids to a batch, each family
// a base frequency and whole multiples of it (a tone and its harmonics), or one line
// alone (a spur, a second tone). The levels are linear; every family's frequency is
// refined by Gauss-Newton steps too (the multi-harmonic four-parameter sine fit of ADC
// testing, with more than one tone). Time runs from the middle of the batch, which
// keeps each frequency's column apart from the phases'.
//
// The normal equations are built from closed-form sums (sine_sums.h), so one step
// costs a pass per line rather than per pair of columns, over half the samples: the
// batch folded about its middle, where cos is even in time and sin odd.
//
// Example:
//     LineFit fit(samples, {{omega, {1, 2, 3}}, {spurOmega, {1}}});
//     if (fit.run()) { const double a = fit.amplitude(0, 0); }

#include <optional>
#include <span>
#include <vector>

#include "measure/linear_solve.h"
#include "measure/sine_sums.h"

namespace zentrova::measure {

struct ToneFamily {
    double omega = 0.0;      // radians per sample
    std::vector<int> orders; // multiples of omega fitted, 1 first for a tone
};

class LineFit {
public:
    LineFit(std::span<const double> x, std::vector<ToneFamily> families);

    // Fits: the levels at each frequency, then steps of the frequencies until a step
    // is below `settleBins` or `mostPasses` passes were made. False when two columns
    // cannot be told apart (the fit then holds nothing usable).
    bool run(int mostPasses = 10, double settleBins = 1e-7);

    const std::vector<ToneFamily>& families() const { return families_; }
    double omega(std::size_t family) const { return families_[family].omega; }
    double dc() const { return dc_; }
    // The peak amplitude of a family's j-th order, and its two quadratures.
    double amplitude(std::size_t family, std::size_t j) const;
    // What the fit leaves, sample by sample.
    std::vector<double> residual() const;
    // Where a family's j-th line would go alone: one Gauss-Newton step, from its present
    // frequency, of a fit of DC and that line alone (its frequency free) to what this fit
    // leaves with the line put back, worked out from this fit's own sums without another
    // pass over the samples. The step moves at most a quarter of a bin. Empty when the
    // lone fit's columns cannot be told apart.
    struct LoneStep {
        double omega = 0.0;         // radians per sample, after the step
        double omegaVariance = 0.0; // per unit noise power, at the line's present frequency
    };
    std::optional<LoneStep> loneStep(std::size_t family, std::size_t j) const;
    int parameters() const;

    // Variances per unit noise power (multiply by the noise's power per sample): of a
    // line's amplitude, of a family's frequency (radians per sample squared), of DC.
    double amplitudeVariance(std::size_t family, std::size_t j) const;
    double omegaVariance(std::size_t family) const;
    double dcVariance() const;

private:
    struct Line {
        std::size_t family;
        int order;
        double a = 0.0; // cos
        double b = 0.0; // sin
    };
    double alpha(const Line& l) const { return l.order * families_[l.family].omega; }
    // The sums of the samples against every line, and the closed-form sums at every
    // line's frequency and each pair's sum and difference, at the present frequencies.
    void sums();
    void pairSums();
    std::vector<double> gram(bool withFrequencies) const;
    // The levels at the present frequencies, and the system that gave them; empty when
    // two columns cannot be told apart.
    std::optional<SymmetricSystem> linearSolve();

    std::span<const double> x_;
    std::vector<ToneFamily> families_;
    std::vector<Line> lines_;
    double dc_ = 0.0;
    double sumX_ = 0.0;
    double sumXX_ = 0.0;
    // Per line: sum x cos, sum x sin, sum x t cos, sum x t sin at the present frequencies.
    std::vector<double> xc_, xs_, xtc_, xts_;
    std::vector<SineSums> single_, plus_, minus_;
    // The inverse of the whole normal matrix of the fit kept, made when first asked for.
    const std::vector<double>& inverse() const;
    std::optional<SymmetricSystem> kept_;
    mutable std::vector<double> inverse_;
};

} // namespace zentrova::measure
