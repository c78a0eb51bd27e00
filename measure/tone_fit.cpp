/*
 * Fits a sine model to one batch by refitting from the last frequencies, and derives from each fit
 * what it leaves over. The constructor plans the harmonics and makes the first fit; callers may
 * then change the public plan or the other lines' frequencies and call refit(). The accessors work
 * lazily: each computes its result on first use and keeps it until refit() clears the flags, so a
 * change to the public fields without a refit leaves them answering for the former fit.
 */
#include "measure/tone_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "measure/fft.h"
#include "measure/measurement.h"
#include "measure/noise_limits.h"

namespace zentrova::measure {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A line's own bins either side of it in a Hann spectrum.
constexpr long kOwnBins = 2;

std::vector<ToneFamily> familiesOf(const FitPlan& plan, double omega,
                                   const std::vector<double>& otherOmegas) {
    // The tone's family goes first and the other lines follow in their own order; refit() reads
    // the refined frequencies back by these positions.
    std::vector<ToneFamily> families{{omega, plan.fitted}};
    for (double w : otherOmegas) {
        families.push_back({w, {1}});
    }
    return families;
}

} // namespace

ToneFit::ToneFit(std::span<const double> samples, double start)
    : x(samples), n_(static_cast<int>(samples.size())) {
    plan.places = planHarmonics(start, n_);
    // Indexed by harmonic order itself, hence one entry more than the highest order.
    plan.tooClose.assign(kHighestHarmonic + 1, "");
    plan.fitted = {1};
    for (const HarmonicPlace& h : plan.places) {
        if (h.clash.empty()) {
            plan.fitted.push_back(h.order);
        }
    }
    // Bins to radians per sample: bin 100 of 1000 samples gives 2π · 0.1, about 0.628.
    omega = kTwoPi * start / n_;
    refit();
}

void ToneFit::refit() {
    fit_.emplace(x, familiesOf(plan, omega, otherOmegas));
    if (!fit_->run()) {
        throw NoTone("the tone and the lines around it cannot be told apart in this batch");
    }
    omega = fit_->omega(0);
    for (std::size_t i = 0; i < otherOmegas.size(); ++i) {
        otherOmegas[i] = fit_->omega(i + 1);
    }
    leftIsFresh_ = false;
    spectrumIsFresh_ = false;
    toneAloneIsFresh_ = false;
    floorNearIsFresh_ = false;
}

const std::vector<double>& ToneFit::left() {
    if (!leftIsFresh_) {
        residual_.left = fit_->residual();
        leftEnergy_ = 0.0;
        for (double e : residual_.left) {
            leftEnergy_ += e * e;
        }
        leftIsFresh_ = true;
    }
    return residual_.left;
}

double ToneFit::leftEnergy() {
    left();
    return leftEnergy_;
}

const FitResidual& ToneFit::residual() {
    if (!spectrumIsFresh_) {
        residual_.spectrum = hannSpectrum(left(), 0.0);
        residual_.powers = binPowers(residual_.spectrum);
        // Reset along with the powers, or logarithms of the former spectrum would be taken for
        // this one's.
        residual_.logs.assign(residual_.powers.size(), std::numeric_limits<double>::quiet_NaN());
        spectrumIsFresh_ = true;
    }
    return residual_;
}

const std::vector<double>& ToneFit::toneAlone() {
    if (!toneAloneIsFresh_) {
        LineFit alone(x, {{omega, {1}}});
        toneAlone_ =
            alone.run(1) ? binPowers(hannSpectrum(alone.residual(), 0.0)) : std::vector<double>{};
        // Set after a failed fit too, so that the empty result is kept and the fit is not tried
        // again before the next refit().
        toneAloneIsFresh_ = true;
    }
    return toneAlone_;
}

std::vector<double> ToneFit::otherLineBins() const {
    std::vector<double> bins;
    for (const HarmonicPlace& h : plan.places) {
        if (std::find(plan.fitted.begin(), plan.fitted.end(), h.order) != plan.fitted.end()) {
            bins.push_back(h.bin);
        }
    }
    for (double w : otherOmegas) {
        bins.push_back(foldedBin(w * n_ / kTwoPi, n_));
    }
    return bins;
}

const std::vector<double>* ToneFit::floorNear(double bin) {
    const double half = n_ / 2.0;
    const bool low = bin < half / 2.0;
    // Distance to the end on the side of `bin`: with 1000 samples, bin 480 is measured from 500,
    // so a line at 490 counts as 10 away.
    const auto nearTheEnd = [&](double at) { return (low ? at : half - at) < kNearAnEnd; };
    const std::vector<double> others = otherLineBins();
    // Only where the fit has a line by that end does it take the floor there with it.
    const bool lines =
        nearTheEnd(toneBin()) || std::any_of(others.begin(), others.end(), nearTheEnd);
    // toneAlone() stands last because it may cost a fit and a transform, needed only once the
    // cheap tests pass.
    if (!nearTheEnd(bin) || !lines || toneAlone().empty()) {
        return nullptr;
    }
    if (!floorNearIsFresh_) {
        // The other lines' own bins are no floor: they are left out (a bin of no power is
        // passed over by the floor's readings).
        floorNear_ = toneAlone();
        const auto last = static_cast<long>(floorNear_.size()) - 1;
        for (const double at : others) {
            const auto centre = static_cast<long>(std::lround(at));
            // Clamped to the spectrum: a line at 7.6 rounds to 8 and clears bins 6 to 10, one at
            // 1.2 clears 0 to 3.
            for (long k = std::max(0L, centre - kOwnBins); k <= std::min(last, centre + kOwnBins);
                 ++k) {
                floorNear_[static_cast<std::size_t>(k)] = 0.0;
            }
        }
        floorNearIsFresh_ = true;
    }
    return &floorNear_;
}

double ToneFit::toneBin() const {
    return omega * n_ / kTwoPi;
}

} // namespace zentrova::measure
