#include "measure/line_rounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "measure/hz_or_bin.h"
#include "measure/line_search.h"

namespace zentrova::measure {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Lines nearer than this (in bins) cannot be fitted apart.
constexpr double kApartBins = 1.0;
// Other lines fitted beside the tone, at most.
constexpr std::size_t kMostOtherLines = 4;
// A harmonic whose amplitude stands this many standard uncertainties clear of the noise
// has a frequency of its own worth comparing with its place; one further from its place
// than kApartSigmas of that comparison's uncertainty (and than kApartLeastBins) is
// another line.
constexpr double kOwnFrequencyReadable = 10.0;
constexpr double kApartSigmas = 5.0;
constexpr double kApartLeastBins = 0.02;

// A line less than a bin from a harmonic cannot be told from it by the fit: fitted as the
// harmonic it is read as one (a harmonic made up), and pulls the tone's frequency with
// it. So each fitted harmonic that stands well out of the noise is fitted again alone,
// its frequency free, on what the fit leaves with that harmonic put back (one
// Gauss-Newton step from its place): where it does not sit at its multiple of the tone's
// frequency, it is another line. The one furthest from its place is taken: it is given
// back to the fit as a line of its own, and that harmonic cannot be measured. Returns the
// line's frequency, or none when every harmonic sits at its place.
std::optional<double> lineOnAHarmonic(ToneFit& tone, const NoiseLimits& limits,
                                      std::optional<double> rateHz) {
    const int n = tone.samples();
    const LineFit& fit = tone.fit();
    FitPlan& plan = tone.plan;
    const std::vector<double>& restPowers = tone.residual().powers;
    const double batchNoise = tone.leftEnergy() / std::max(1, n - fit.parameters());
    // Each line's noise: what the batch leaves on the whole, whose lines (a converter's
    // spurs, the products of two tones) count with it, or where the floor under the line
    // is higher (a low-pass floor beside DC), that.
    const auto noiseAt = [&](double bin) {
        return std::max(batchNoise, limits.lineNoise(restPowers, bin, tone.floorNear(bin),
                                                     &tone.residual().logs));
    };
    const double toBins = n / kTwoPi;
    const double omega = fit.omega(0);
    const double toneBin = tone.toneBin();
    const double omegaU = std::sqrt(fit.omegaVariance(0) * noiseAt(toneBin));
    double furthest = 0.0; // in bins
    std::size_t which = 0;
    double at = 0.0;
    for (std::size_t j = 1; j < plan.fitted.size(); ++j) {
        const int order = plan.fitted[j];
        const double a = fit.amplitude(0, j);
        const double variance = fit.amplitudeVariance(0, j);
        // The batch's noise is the least a line's can be: a harmonic that does not stand
        // clear of it is passed over without reading the floor under it.
        if (!(a > kOwnFrequencyReadable * std::sqrt(variance * batchNoise))) {
            continue;
        }
        const double noise = noiseAt(foldedBin(order * toneBin, n));
        const double uq = std::sqrt(variance * noise);
        if (!(a > kOwnFrequencyReadable * uq)) {
            continue;
        }
        // A step tells whether it moves off its place; the fit that takes the line in as
        // one of its own then settles its frequency.
        const std::optional<LineFit::LoneStep> alone = fit.loneStep(0, j);
        if (!alone) {
            continue;
        }
        // Compared where both are seen, folded below half the rate.
        const double apart =
            std::abs(foldedBin(alone->omega * toBins, n) - foldedBin(order * omega * toBins, n));
        const double u =
            std::hypot(std::sqrt(alone->omegaVariance * noise), order * omegaU) * toBins;
        if (apart > kApartSigmas * u && apart > kApartLeastBins && apart > furthest) {
            furthest = apart;
            which = j;
            at = alone->omega;
        }
    }
    if (which == 0) {
        return std::nullopt;
    }
    const int order = plan.fitted[which];
    plan.tooClose[static_cast<std::size_t>(order)] =
        std::string("h") + std::to_string(order) + " cannot be measured: a line at " +
        hzOrBin(foldedBin(at * toBins, n), rateHz, n) + " is too close";
    plan.fitted.erase(plan.fitted.begin() + static_cast<std::ptrdiff_t>(which));
    return at;
}

// Lines read as harmonics, one at a time, since such a line pulls the tone's frequency
// and with it every other harmonic's place: before other lines are looked for (they
// would be the pulled harmonics' leftovers) and again after.
void takeOutLinesOnHarmonics(ToneFit& tone, const NoiseLimits& limits,
                             std::optional<double> rateHz) {
    while (const auto line = lineOnAHarmonic(tone, limits, rateHz)) {
        tone.otherOmegas.push_back(*line);
        tone.refit();
    }
}

// The strongest line in what the fit leaves that stands out of its neighbourhood and is
// no line already known (the tone, a harmonic that could not be fitted, an other line,
// or one `ignored` as leakage), in fractional bins from DC; none when there is none.
std::optional<double> strongestOtherLine(ToneFit& tone, const std::vector<double>& ignored,
                                         double ratio, double leastBinNoise) {
    const std::size_t count = tone.x.size();
    const int n = tone.samples();
    const double half = n / 2.0;
    const FitResidual& rest = tone.residual();
    const std::vector<double>& restPowers = rest.powers;
    const double bin = tone.toneBin();
    // Only bins well above the floor as a whole are judged against their own
    // neighbourhood; the rest cannot be lines.
    std::vector<double> sorted(restPowers.begin() + 1, restPowers.end() - 1);
    std::nth_element(sorted.begin(),
                     sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    const double worthALook = ratio / 8.0 * sorted[sorted.size() / 2] / std::numbers::ln2;
    // The peaks worth a look, the strongest first: the first that stands out of its
    // neighbourhood and is no line already known is the one.
    std::vector<std::size_t> peaks;
    for (std::size_t k = 1; k < count / 2; ++k) {
        const double p = restPowers[k];
        if (p > worthALook && p > restPowers[k - 1] && p >= restPowers[k + 1]) {
            peaks.push_back(k);
        }
    }
    std::stable_sort(peaks.begin(), peaks.end(),
                     [&](std::size_t a, std::size_t b) { return restPowers[a] > restPowers[b]; });
    // The ratio a peak must stand above the floor, for each count of bins the floor rests on.
    std::vector<double> ratios;
    const auto ratioFor = [&](int bins) {
        const auto at = static_cast<std::size_t>(std::max(bins, 0));
        if (ratios.size() <= at) {
            ratios.resize(at + 1, 0.0);
        }
        if (ratios[at] == 0.0) {
            ratios[at] = detectionRatioBeside(n, bins, kOtherLineFalseAlarms);
        }
        return ratios[at];
    };
    for (const std::size_t k : peaks) {
        const double p = restPowers[k];
        const NoiseEstimate around =
            noiseBeside(restPowers, rest.logs, static_cast<double>(k), 3, kNeighbourhood);
        if (!(p > ratioFor(around.bins) * std::max(around.mean, leastBinNoise))) {
            continue;
        }
        const double at = lineAt(rest.spectrum, k).bin;
        const auto near = [&](double other) { return std::abs(at - other) < kApartBins; };
        bool skip = at < kApartBins || at > half - kApartBins || near(bin);
        for (double b : ignored) {
            skip = skip || near(b);
        }
        for (double w : tone.otherOmegas) {
            skip = skip || near(foldedBin(w * n / kTwoPi, n));
        }
        for (const HarmonicPlace& h : tone.plan.places) {
            // What is left beside a harmonic that could not be fitted is that harmonic.
            skip = skip || (!h.clash.empty() && near(h.bin));
        }
        if (!skip) {
            return at;
        }
    }
    return std::nullopt;
}

// Fits the line at `at` (fractional bins from DC) with the tone; the harmonics less than
// a bin from it are fitted no more. A line the fit has drawn onto the tone, a harmonic or
// another line was leakage rather than a line: it goes again, and joins `ignored` so that
// it is not looked for twice.
void takeInOtherLine(ToneFit& tone, double at, std::vector<double>& ignored,
                     std::optional<double> rateHz) {
    const int n = tone.samples();
    FitPlan& plan = tone.plan;
    for (const HarmonicPlace& h : plan.places) {
        if (h.clash.empty() && std::abs(at - h.bin) < kApartBins &&
            plan.tooClose[h.order].empty()) {
            plan.tooClose[h.order] = std::string("h") + std::to_string(h.order) +
                                     " cannot be measured: a line at " + hzOrBin(at, rateHz, n) +
                                     " is too close";
            plan.fitted.erase(std::find(plan.fitted.begin(), plan.fitted.end(), h.order));
        }
    }
    std::vector<double>& otherOmegas = tone.otherOmegas;
    otherOmegas.push_back(kTwoPi * at / n);
    tone.refit();
    const double moved = foldedBin(otherOmegas.back() * n / kTwoPi, n);
    const double toneBin = tone.toneBin();
    bool drawn = std::abs(moved - toneBin) < kApartBins;
    for (std::size_t i = 0; i + 1 < otherOmegas.size(); ++i) {
        drawn = drawn || std::abs(moved - foldedBin(otherOmegas[i] * n / kTwoPi, n)) < kApartBins;
    }
    for (const HarmonicPlace& h : plan.places) {
        drawn = drawn || (plan.tooClose[h.order].empty() && h.clash.empty() &&
                          std::abs(moved - h.bin) < kApartBins);
    }
    if (drawn) {
        otherOmegas.pop_back();
        ignored.push_back(at);
        tone.refit();
    }
}

} // namespace

void fitOtherLines(ToneFit& tone, double ratio, const NoiseLimits& limits,
                   std::optional<double> rateHz) {
    const double leastBinNoise = limits.leastBinNoise;
    takeOutLinesOnHarmonics(tone, limits, rateHz);
    // Other lines that stand out of what the fit leaves are fitted with the tone, so
    // that their leakage does not land on a harmonic: the strongest first, one at a
    // time, since a strong line's leakage into the fit makes lines of its own that go
    // once it is fitted.
    std::vector<double> ignored;
    const std::size_t linesBefore = tone.otherOmegas.size();
    for (int round = 0;
         tone.otherOmegas.size() < kMostOtherLines && round < 2 * static_cast<int>(kMostOtherLines);
         ++round) {
        const std::optional<double> chosen =
            strongestOtherLine(tone, ignored, ratio, leastBinNoise);
        if (!chosen) {
            break;
        }
        takeInOtherLine(tone, *chosen, ignored, rateHz);
    }
    if (tone.otherOmegas.size() != linesBefore || !ignored.empty()) {
        takeOutLinesOnHarmonics(tone, limits,
                                rateHz); // the fit has changed since it was last looked at
    }
}

} // namespace zentrova::measure
