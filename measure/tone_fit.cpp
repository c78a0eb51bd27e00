#include "measure/tone_fit.h"

#include <numbers>

#include "measure/fft.h"
#include "measure/measurement.h"

namespace zentrova::measure {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::vector<ToneFamily> familiesOf(const FitPlan& plan, double omega,
                                   const std::vector<double>& otherOmegas) {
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
    plan.tooClose.assign(kHighestHarmonic + 1, "");
    plan.fitted = {1};
    for (const HarmonicPlace& h : plan.places) {
        if (h.clash.empty()) {
            plan.fitted.push_back(h.order);
        }
    }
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
}

const std::vector<double>& ToneFit::left() {
    if (!leftIsFresh_) {
        residual_.left = fit_->residual();
        leftIsFresh_ = true;
    }
    return residual_.left;
}

const FitResidual& ToneFit::residual() {
    if (!spectrumIsFresh_) {
        residual_.spectrum = hannSpectrum(left(), 0.0);
        residual_.powers = binPowers(residual_.spectrum);
        spectrumIsFresh_ = true;
    }
    return residual_;
}

double ToneFit::toneBin() const {
    return omega * n_ / kTwoPi;
}

} // namespace zentrova::measure
