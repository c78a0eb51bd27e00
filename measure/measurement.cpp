#include "measure/measurement.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include "measure/fft.h"
#include "measure/line_fit.h"
#include "measure/line_search.h"

namespace zentrova::measure {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDbPerNeper = 20.0 / std::numbers::ln10; // dB of a small amplitude ratio

// A tone nearer DC or half the rate than this (in bins) cannot be told from DC, or its
// two quadratures apart, over one batch.
constexpr double kEdgeBins = 0.5;
// Lines nearer than this (in bins) cannot be fitted apart.
constexpr double kApartBins = 1.0;
// An other line is looked for up to four times a batch, and a false one would spoil the
// harmonics beside it: noise alone passes its test in one batch of this many.
constexpr double kOtherLineFalseAlarms = 1e5;
// Other lines fitted beside the tone, at most.
constexpr std::size_t kMostOtherLines = 4;
// Lines within kEndBins of DC or half the rate stand kEndMargin (in power) clearer of the
// floor read beside them than lines elsewhere, and lines within a bin, less than a cycle
// in the batch, its square.
constexpr double kEndBins = 4.0;
constexpr double kEndMargin = 8.0;
// The most a Hann window's highest bin falls below a line's level, between two bins.
constexpr double kScallopDb = 1.5;
// A harmonic whose amplitude stands this many standard uncertainties clear of the noise
// has a frequency of its own worth comparing with its place; one further from its place
// than kApartSigmas of that comparison's uncertainty (and than kApartLeastBins) is
// another line.
constexpr double kOwnFrequencyReadable = 10.0;
// A line beside the tone weaker than this (in power, -120 dBc) is too weak to move a
// figure, and weaker than what the fit's own settling leaves.
constexpr double kLeastLineBesideTone = 1e-12;
constexpr double kApartSigmas = 5.0;
constexpr double kApartLeastBins = 0.02;
constexpr int kOwnFrequencyPasses = 2;
// A line reads as a level when it stands this many standard uncertainties clear of the
// noise; below, the batch gives only a bound.
constexpr double kReadable = 3.0;

constexpr const char* kNoTone = kNoToneReason;

bool isPowerOfTwo(std::size_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}

double decibels(double ratio) {
    return 20.0 * std::log10(ratio);
}

std::string atTheEdge(bool nearDc) {
    return std::string("the strongest tone lies within half a bin of ") +
           (nearDc ? "DC" : "half the rate") + ", where one batch cannot measure it";
}

// Near DC or half the rate the Hann interpolation is pulled by the line's own image:
// there the start is the frequency whose one-tone fit leaves least, on a fine grid.
double startNearAnEdge(std::span<const double> x, double near) {
    const double n = static_cast<double>(x.size());
    const double lo = std::max(kEdgeBins, near - 1.5);
    const double hi = std::min(n / 2.0 - kEdgeBins, near + 1.5);
    double best = near;
    double least = INFINITY;
    for (double bin = lo; bin <= hi + 1e-9; bin += 0.05) {
        LineFit fit(x, {{kTwoPi * bin / n, {1}}});
        if (!fit.run(1)) {
            continue;
        }
        double energy = 0.0;
        for (double r : fit.residual()) {
            energy += r * r;
        }
        if (energy < least) {
            least = energy;
            best = bin;
        }
    }
    return best;
}

struct Plan {
    std::vector<HarmonicPlace> places;
    std::vector<int> fitted;           // orders of family 0, 1 first
    std::vector<double> otherBins;     // of families 1..
    std::vector<std::string> tooClose; // per order 2..9: why a line beside it spoils it
};

std::vector<ToneFamily> familiesOf(const Plan& plan, double omega,
                                   const std::vector<double>& otherOmegas) {
    std::vector<ToneFamily> families{{omega, plan.fitted}};
    for (double w : otherOmegas) {
        families.push_back({w, {1}});
    }
    return families;
}

std::string hzOrBin(double bin, std::optional<double> rateHz, int n);

// A line less than a bin from a harmonic cannot be told from it by the fit: fitted as the
// harmonic it is read as one (a harmonic made up), and pulls the tone's frequency with
// it. So each fitted harmonic that stands well out of the noise is fitted again alone,
// its frequency free, on what the fit leaves with that harmonic put back: where it does
// not sit at its multiple of the tone's frequency, it is another line. The one furthest
// from its place is taken: it is given back to the fit as
// a line of its own, and that harmonic cannot be measured. Returns the line's frequency,
// or none when every harmonic sits at its place.
std::optional<double> lineOnAHarmonic(std::span<const double> x, const LineFit& fit, Plan& plan,
                                      std::optional<double> rateHz) {
    const int n = static_cast<int>(x.size());
    const std::vector<double> left = fit.residual();
    double energy = 0.0;
    for (double e : left) {
        energy += e * e;
    }
    const double noise = energy / std::max(1, n - fit.parameters());
    const double toBins = n / kTwoPi;
    const double omega = fit.omega(0);
    const double omegaU = std::sqrt(fit.omegaVariance(0) * noise);
    double furthest = 0.0; // in bins
    std::size_t which = 0;
    double at = 0.0;
    for (std::size_t j = 1; j < plan.fitted.size(); ++j) {
        const int order = plan.fitted[j];
        const double a = fit.amplitude(0, j);
        const double uq = std::sqrt(fit.amplitudeVariance(0, j) * noise);
        if (!(a > kOwnFrequencyReadable * uq)) {
            continue;
        }
        std::vector<double> y = left;
        fit.addLine(0, j, y);
        // A few steps tell whether it moves off its place; the fit that takes the line in
        // as one of its own then settles its frequency.
        LineFit alone(y, {{order * omega, {1}}});
        if (!alone.run(kOwnFrequencyPasses)) {
            continue;
        }
        // Compared where both are seen, folded below half the rate.
        const double apart =
            std::abs(foldedBin(alone.omega(0) * toBins, n) - foldedBin(order * omega * toBins, n));
        const double u =
            std::hypot(std::sqrt(alone.omegaVariance(0) * noise), order * omegaU) * toBins;
        if (apart > kApartSigmas * u && apart > kApartLeastBins && apart > furthest) {
            furthest = apart;
            which = j;
            at = alone.omega(0);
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

// "1234.5 Hz", or "bin 12.3" when the rate is unknown; the same under every locale.
std::string hzOrBin(double bin, std::optional<double> rateHz, int n) {
    char text[64];
    const double value = rateHz ? bin * *rateHz / n : bin;
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1).ptr;
    return rateHz ? std::string(text, end) + " Hz" : "bin " + std::string(text, end);
}

// A level's figure against the fundamental: a reading when it stands clear of the noise,
// else the bound below which it lies. `uq` is the standard uncertainty of one
// quadrature of the line, `a1` and `u1` the fundamental's amplitude and uncertainty.
Figure levelAgainst(double a, double uq, double a1, double u1) {
    if (a > kReadable * uq) {
        // A fitted amplitude carries the noise of its two quadratures: take it off.
        const double unbiased = std::sqrt(a * a - 2.0 * uq * uq);
        return Figure::reading(decibels(unbiased / a1),
                               kDbPerNeper * std::hypot(uq / unbiased, u1 / a1));
    }
    return Figure::below(decibels((a + 2.0 * uq) / a1));
}

// "h2", "h2 and h4", "h2, h4 and h5".
std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return out;
}

} // namespace

Figure enobOfSinad(const Figure& sinadDb) {
    Figure enob = sinadDb;
    if (!enob.measurable()) {
        return enob;
    }
    enob.value = (sinadDb.value - 1.76) / 6.02;
    if (enob.u) {
        enob.u = *enob.u / 6.02;
    }
    return enob;
}

Measurement measureBatch(std::span<const double> x, std::optional<double> rateHz,
                         const state::SampleScale& scale) {
    const std::size_t count = x.size();
    if (!isPowerOfTwo(count) || count < 64 || count > 65536) {
        throw std::invalid_argument("a batch to measure holds a power of two from 64 to 65536 "
                                    "samples, not " +
                                    std::to_string(count));
    }
    const int n = static_cast<int>(count);
    const double half = n / 2.0;
    double mean = 0.0;
    bool clipped = false;
    for (double v : x) {
        mean += v;
        clipped = clipped || v <= scale.lowest || v >= scale.highest;
    }
    mean /= n;

    // The strongest line, decided against the noise around it.
    const std::vector<std::complex<double>> spectrum = hannSpectrum(x, mean);
    const std::vector<double> powers = binPowers(spectrum);
    std::size_t peak = 1;
    for (std::size_t k = 2; k < count / 2; ++k) {
        if (powers[k] > powers[peak]) {
            peak = k;
        }
    }
    // A tone between two bins shows up to 1.42 dB lower on its highest bin than one on a
    // bin: of the peaks within that of the highest, the strongest line is the tone.
    {
        const double within = powers[peak] * std::pow(10.0, -kScallopDb / 10.0);
        double strongest = lineAt(spectrum, peak).amplitude;
        for (std::size_t k = 2; k + 1 < count / 2; ++k) {
            if (k != peak && powers[k] >= within && powers[k] > powers[k - 1] &&
                powers[k] >= powers[k + 1]) {
                const double a = lineAt(spectrum, k).amplitude;
                if (a > strongest) {
                    strongest = a;
                    peak = k;
                }
            }
        }
    }
    // A first look, a quarter below the final test: what passes is fitted, then judged
    // against the noise right beside it.
    const double ratio = detectionRatio(n);
    // No bin's noise is taken as less than the code step leaves, nor less than the
    // transform's own rounding resolves below the strongest line.
    const double binPowerPerSample = 3.0 * n / 8.0;
    const double quantisation = scale.step * scale.step / 12.0;
    const double leastBinNoise = std::max(quantisation * binPowerPerSample, powers[peak] * 1e-28);
    const auto binNoise = [&](const std::vector<double>& p, double at, int guard, int reach) {
        return std::max(noiseAround(p, at, guard, reach), leastBinNoise);
    };
    if (!(powers[peak] >
          ratio / 4.0 * binNoise(powers, static_cast<double>(peak), 3, kNeighbourhood))) {
        throw NoTone(kNoTone);
    }
    double start = lineAt(spectrum, peak).bin;
    if (peak <= 3 || peak + 3 >= count / 2) {
        start = startNearAnEdge(x, static_cast<double>(peak));
    }
    if (start < kEdgeBins || start > half - kEdgeBins) {
        throw NoTone(atTheEdge(start < kEdgeBins));
    }

    Plan plan;
    plan.places = planHarmonics(start, n);
    plan.tooClose.assign(kHighestHarmonic + 1, "");
    plan.fitted = {1};
    for (const HarmonicPlace& h : plan.places) {
        if (h.clash.empty()) {
            plan.fitted.push_back(h.order);
        }
    }
    std::vector<double> otherOmegas;
    std::vector<std::string> notes;
    double omega = kTwoPi * start / n;
    std::optional<LineFit> fit;
    const auto refit = [&] {
        fit.emplace(x, familiesOf(plan, omega, otherOmegas));
        if (!fit->run()) {
            throw NoTone("the tone and the lines around it cannot be told apart in this batch");
        }
        omega = fit->omega(0);
        for (std::size_t i = 0; i < otherOmegas.size(); ++i) {
            otherOmegas[i] = fit->omega(i + 1);
        }
    };
    refit();
    // Lines read as harmonics, one at a time, since such a line pulls the tone's frequency
    // and with it every other harmonic's place: before other lines are looked for (they
    // would be the pulled harmonics' leftovers) and again after.
    bool residualIsFresh = false;
    const auto takeOutLinesOnHarmonics = [&] {
        while (const auto line = lineOnAHarmonic(x, *fit, plan, rateHz)) {
            otherOmegas.push_back(*line);
            refit();
            residualIsFresh = false;
        }
    };
    takeOutLinesOnHarmonics();

    // Other lines that stand out of what the fit leaves are fitted with the tone, so
    // that their leakage does not land on a harmonic: the strongest first, one at a
    // time, since a strong line's leakage into the fit makes lines of its own that go
    // once it is fitted.
    std::vector<double> ignored;
    std::vector<double> left;
    std::vector<double> restPowers;
    std::vector<std::complex<double>> rest;
    const std::size_t linesBefore = otherOmegas.size();
    for (int round = 0;
         otherOmegas.size() < kMostOtherLines && round < 2 * static_cast<int>(kMostOtherLines);
         ++round) {
        left = fit->residual();
        rest = hannSpectrum(left, 0.0);
        restPowers = binPowers(rest);
        residualIsFresh = true;
        const double bin = omega * n / kTwoPi;
        // Only bins well above the floor as a whole are judged against their own
        // neighbourhood; the rest cannot be lines.
        std::vector<double> sorted(restPowers.begin() + 1, restPowers.end() - 1);
        std::nth_element(sorted.begin(),
                         sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2),
                         sorted.end());
        const double worthALook = ratio / 8.0 * sorted[sorted.size() / 2] / std::numbers::ln2;
        std::optional<double> chosen;
        // The peaks worth a look, the strongest first: the first that stands out of its
        // neighbourhood and is no line already known is the one.
        std::vector<std::size_t> peaks;
        for (std::size_t k = 1; k < count / 2; ++k) {
            const double p = restPowers[k];
            if (p > worthALook && p > restPowers[k - 1] && p >= restPowers[k + 1]) {
                peaks.push_back(k);
            }
        }
        std::stable_sort(peaks.begin(), peaks.end(), [&](std::size_t a, std::size_t b) {
            return restPowers[a] > restPowers[b];
        });
        std::vector<double> restLogs(restPowers.size(), std::numeric_limits<double>::quiet_NaN());
        for (const std::size_t k : peaks) {
            const double p = restPowers[k];
            const NoiseEstimate around =
                noiseBeside(restPowers, restLogs, static_cast<double>(k), 3, kNeighbourhood);
            if (!(p > detectionRatioBeside(n, around.bins, kOtherLineFalseAlarms) *
                          std::max(around.mean, leastBinNoise))) {
                continue;
            }
            const double at = lineAt(rest, k).bin;
            const auto near = [&](double other) { return std::abs(at - other) < kApartBins; };
            bool skip = at < kApartBins || at > half - kApartBins || near(bin);
            for (double b : ignored) {
                skip = skip || near(b);
            }
            for (double w : otherOmegas) {
                skip = skip || near(foldedBin(w * n / kTwoPi, n));
            }
            for (const HarmonicPlace& h : plan.places) {
                // What is left beside a harmonic that could not be fitted is that harmonic.
                skip = skip || (!h.clash.empty() && near(h.bin));
            }
            if (!skip) {
                chosen = at;
                break;
            }
        }
        if (!chosen) {
            break;
        }
        const double at = *chosen;
        for (const HarmonicPlace& h : plan.places) {
            if (h.clash.empty() && std::abs(at - h.bin) < kApartBins &&
                plan.tooClose[h.order].empty()) {
                plan.tooClose[h.order] = std::string("h") + std::to_string(h.order) +
                                         " cannot be measured: a line at " +
                                         hzOrBin(at, rateHz, n) + " is too close";
                plan.fitted.erase(std::find(plan.fitted.begin(), plan.fitted.end(), h.order));
            }
        }
        otherOmegas.push_back(kTwoPi * at / n);
        refit();
        residualIsFresh = false;
        // A line the fit has drawn onto the tone, a harmonic or another line was leakage
        // rather than a line: it goes again, and is not looked for twice.
        const double moved = foldedBin(otherOmegas.back() * n / kTwoPi, n);
        const double toneBin = omega * n / kTwoPi;
        bool drawn = std::abs(moved - toneBin) < kApartBins;
        for (std::size_t i = 0; i + 1 < otherOmegas.size(); ++i) {
            drawn =
                drawn || std::abs(moved - foldedBin(otherOmegas[i] * n / kTwoPi, n)) < kApartBins;
        }
        for (const HarmonicPlace& h : plan.places) {
            drawn = drawn || (plan.tooClose[h.order].empty() && h.clash.empty() &&
                              std::abs(moved - h.bin) < kApartBins);
        }
        if (drawn) {
            otherOmegas.pop_back();
            ignored.push_back(at);
            refit();
        }
    }
    if (otherOmegas.size() != linesBefore || !ignored.empty()) {
        takeOutLinesOnHarmonics(); // the fit has changed since it was last looked at
    }
    // A second line within a bin of the tone is taken into it by the fit, which then
    // reads neither: what the fit leaves beside the tone stands out of the noise further
    // off. (A harmonic that folds onto the tone is said so below instead.)
    {
        const double toneBin = omega * n / kTwoPi;
        bool harmonicBeside = false;
        for (const HarmonicPlace& h : planHarmonics(toneBin, n)) {
            harmonicBeside = harmonicBeside || std::abs(h.bin - toneBin) < 3.0;
        }
        if (!residualIsFresh) {
            left = fit->residual();
            rest = hannSpectrum(left, 0.0);
            restPowers = binPowers(rest);
            residualIsFresh = true;
        }
        const auto centre = static_cast<std::size_t>(std::lround(toneBin));
        std::size_t most = centre;
        for (std::size_t k = centre >= 2 ? centre - 2 : 1;
             k <= centre + 2 && k + 1 < restPowers.size(); ++k) {
            if (restPowers[k] > restPowers[most]) {
                most = k;
            }
        }
        const NoiseEstimate around = noiseBeside(restPowers, toneBin, 3, kCloseNeighbourhood + 2);
        // Below this, what is left beside the tone is the fit's own settling (its frequency
        // is kept to 1e-7 bins), and could move no figure.
        const double toneBinPower = std::pow(fit->amplitude(0, 0) * n / 4.0, 2);
        const double settling = toneBinPower * kLeastLineBesideTone;
        if (!harmonicBeside && around.bins > 0 && restPowers[most] > settling &&
            restPowers[most] > detectionRatioBeside(n, around.bins, kOtherLineFalseAlarms) *
                                   std::max(around.mean, leastBinNoise)) {
            throw NoTone("a second line lies within a bin of the tone, near " +
                         hzOrBin(lineAt(rest, most).bin, rateHz, n) +
                         ": one batch cannot tell the two apart");
        }
    }
    const double bin = omega * n / kTwoPi;
    if (bin < kEdgeBins || bin > half - kEdgeBins) {
        throw NoTone(atTheEdge(bin < kEdgeBins));
    }
    plan.places = planHarmonics(bin, n);

    // The noise: in all, and around each line, from what the fit leaves.
    if (!residualIsFresh) {
        left = fit->residual();
        restPowers = binPowers(hannSpectrum(left, 0.0));
    }
    double leftEnergy = 0.0;
    for (double e : left) {
        leftEnergy += e * e;
    }
    const int dof = std::max(1, n - fit->parameters() - static_cast<int>(otherOmegas.size()) - 1);
    const double noisePower = leftEnergy / dof;
    // Coloured noise is averaged over fewer independent bins than white noise of the same
    // power: its power is known less well, by this factor on the variance (1 when white).
    double colour = 1.0;
    {
        constexpr std::size_t kBlock = 16;
        double sum = 0.0;
        double squares = 0.0;
        std::size_t blocks = 0;
        for (std::size_t start = 1; start + kBlock <= count / 2; start += kBlock, ++blocks) {
            double block = 0.0;
            for (std::size_t k = start; k < start + kBlock; ++k) {
                block += restPowers[k];
            }
            sum += block;
            squares += block * block;
        }
        if (sum > 0.0 && blocks > 0) {
            colour = std::max(1.0, static_cast<double>(blocks) * squares / (sum * sum));
        }
    }
    const auto noiseAt = [&](double at) {
        return std::max(noiseAround(restPowers, at, 2) / binPowerPerSample, quantisation);
    };

    const double a1 = fit->amplitude(0, 0);
    // The tone taken out, the Hann spectrum's peak must stand above the noise right beside
    // it, the floor's slope followed: windowed both, so that neither gathers a low-pass
    // floor's leakage the other does not.
    // The tone taken out, the Hann spectrum's peak must stand above the noise beside it,
    // the floor's slope followed. The bins nearest the tone are left out: a fitted tone
    // takes some of the floor right beside it with it. Beside DC, where a low-pass floor
    // rises steeply and harmonics fitted there would take it with them, the floor is also
    // read with the tone alone taken out (lines left in it are passed over); the higher
    // reading stands.
    NoiseEstimate beside = noiseBeside(restPowers, bin, 3, kCloseNeighbourhood + 2);
    double threshold = detectionRatioBeside(n, beside.bins) * beside.mean;
    if (bin < 2.0 * kCloseNeighbourhood) {
        LineFit alone(x, {{omega, {1}}});
        if (alone.run(1)) {
            const NoiseEstimate floor = noiseBeside(binPowers(hannSpectrum(alone.residual(), 0.0)),
                                                    bin, 3, kCloseNeighbourhood + 2);
            threshold = std::max(threshold, detectionRatioBeside(n, floor.bins) * floor.mean);
        }
    }
    if (bin < 2.0 * kCloseNeighbourhood || bin > half - 2.0 * kCloseNeighbourhood) {
        const NoiseEstimate end = noiseBesideAnEnd(restPowers, bin, 3, kCloseNeighbourhood + 2);
        if (end.bins > 0) {
            threshold = std::max(threshold, detectionRatioBeside(n, end.bins) * end.mean);
        }
    }
    // Within a few bins of either end, a batch holds too few cycles for its floor to be
    // read where the line is (it is read from further off, on one side): a line there
    // must stand that much clearer of it.
    const double fromAnEnd = std::min(bin, half - bin);
    if (fromAnEnd < kEndBins) {
        threshold *= fromAnEnd < 1.0 ? kEndMargin * kEndMargin : kEndMargin;
    }
    if (!(powers[peak] > std::max(threshold, ratio * leastBinNoise))) {
        throw NoTone(kNoTone);
    }

    Measurement r;
    r.samples = n;
    r.rateHz = rateHz;
    r.scale = scale;
    r.clipped = clipped;
    const double noise1 = noiseAt(bin);
    const double u1 = std::sqrt(fit->amplitudeVariance(0, 0) * noise1);
    const double uBin = std::sqrt(fit->omegaVariance(0) * noise1) * n / kTwoPi;
    r.fundamentalBin = Figure::reading(bin, uBin);
    if (rateHz) {
        r.fundamentalHz = Figure::reading(bin * *rateHz / n, uBin * *rateHz / n);
    }
    r.fundamentalDbfs = Figure::reading(decibels(a1 / scale.fullScalePeak), kDbPerNeper * u1 / a1);
    const double floorAmplitude =
        amplitudeOfPower(ratio * binNoise(restPowers, half / 2.0, 0, kNeighbourhood), n);
    r.floorDbc = decibels(std::max(floorAmplitude, 1e-300) / a1);
    const auto hzOf = [&](double b) -> std::optional<double> {
        if (!rateHz) {
            return std::nullopt;
        }
        return b * *rateHz / n;
    };

    // What cannot be told at this frequency.
    bool foldsOntoDc = false;
    std::vector<std::string> clashes;
    std::vector<std::string> ontoFundamental;
    for (const HarmonicPlace& h : plan.places) {
        if (!h.clash.empty()) {
            clashes.push_back(h.clash);
            foldsOntoDc = foldsOntoDc || h.ontoDc;
            if (h.ontoFundamental) {
                ontoFundamental.push_back(std::string("h") + std::to_string(h.order));
            }
        } else if (!plan.tooClose[h.order].empty()) {
            clashes.push_back(plan.tooClose[h.order]);
        }
    }
    const bool crowded = !clashes.empty();
    if (!ontoFundamental.empty()) {
        notes.push_back("the fundamental's level includes " + listed(ontoFundamental) +
                        (ontoFundamental.size() == 1 ? ", which folds" : ", which fold") +
                        " onto it");
    }

    // The noise at DC from the bins right beside it, where a low-pass floor is highest;
    // never less than the batch's noise as a whole, since a tone fitted next to DC takes
    // the floor right beside DC with it.
    const double noiseDc = std::max(
        {noiseAround(restPowers, 1.0, 0, kCloseNeighbourhood) / binPowerPerSample, quantisation,
         noisePower});
    r.dc = foldsOntoDc ? Figure::unmeasurable()
                       : Figure::reading(fit->dc(), std::sqrt(fit->dcVariance() * noiseDc));

    double harmonicPower = 0.0; // sum of amplitudes squared, less their noise
    double harmonicVariance = 0.0;
    double strongest = 0.0; // the strongest other line that reads, amplitude
    double strongestU = 0.0;
    double strongestBound = floorAmplitude; // what lines in the noise may reach
    std::size_t j = 1;
    for (const HarmonicPlace& place : plan.places) {
        Harmonic h;
        h.order = place.order;
        h.bin = place.bin;
        h.hz = hzOf(place.bin);
        const bool fitted =
            std::find(plan.fitted.begin(), plan.fitted.end(), place.order) != plan.fitted.end();
        if (!fitted) {
            h.dbc = Figure::unmeasurable();
        } else {
            const double a = fit->amplitude(0, j);
            const double uq = std::sqrt(fit->amplitudeVariance(0, j) * noiseAt(place.bin));
            ++j;
            h.dbc = levelAgainst(a, uq, a1, u1);
            const double p = a * a - 2.0 * uq * uq;
            harmonicPower += p;
            harmonicVariance += 4.0 * std::max(p, 0.0) * uq * uq + 4.0 * uq * uq * uq * uq;
            if (h.dbc.bound == Bound::Reading) {
                const double unbiased = std::sqrt(p);
                if (unbiased > strongest) {
                    strongest = unbiased;
                    strongestU = uq;
                }
            } else {
                strongestBound = std::max(strongestBound, a + 2.0 * uq);
            }
        }
        r.harmonics.push_back(h);
    }
    double otherPower = 0.0;
    double otherVariance = 0.0;
    for (std::size_t i = 0; i < otherOmegas.size(); ++i) {
        OtherLine o;
        o.bin = foldedBin(otherOmegas[i] * n / kTwoPi, n);
        o.hz = hzOf(o.bin);
        const double a = fit->amplitude(i + 1, 0);
        const double uq = std::sqrt(fit->amplitudeVariance(i + 1, 0) * noiseAt(o.bin));
        o.dbc = levelAgainst(a, uq, a1, u1);
        const double p = std::max(a * a - 2.0 * uq * uq, 0.0);
        otherPower += p / 2.0;
        otherVariance += (4.0 * p * uq * uq + 4.0 * uq * uq * uq * uq) / 4.0;
        if (o.dbc.bound != Bound::Reading) {
            continue; // fitted, but it lies in the noise after all
        }
        if (std::sqrt(p) > strongest) {
            strongest = std::sqrt(p);
            strongestU = uq;
        }
        r.otherLines.push_back(o);
    }
    std::sort(r.otherLines.begin(), r.otherLines.end(),
              [](const OtherLine& a, const OtherLine& b) { return a.dbc.value > b.dbc.value; });

    const double signalPower = a1 * a1 / 2.0;
    const double relU1 = u1 / a1;
    if (crowded) {
        r.thdDb = r.thdPercent = r.snrDb = r.sinadDb = r.sfdrDb = r.enobBits = r.enobFullScaleBits =
            Figure::unmeasurable();
    } else {
        const double uThd = std::sqrt(harmonicVariance);
        if (harmonicPower > kReadable * uThd) {
            const double rel = std::hypot(uThd / harmonicPower, 2.0 * relU1);
            r.thdDb = Figure::reading(10.0 * std::log10(harmonicPower / (a1 * a1)),
                                      10.0 / std::numbers::ln10 * rel);
            const double percent = 100.0 * std::sqrt(harmonicPower) / a1;
            r.thdPercent = Figure::reading(percent, percent * rel / 2.0);
        } else {
            const double bound = std::max(harmonicPower, 0.0) + 2.0 * uThd;
            r.thdDb = Figure::below(10.0 * std::log10(bound / (a1 * a1)));
            r.thdPercent = Figure::below(100.0 * std::sqrt(bound) / a1);
        }

        // Lines that are no harmonic count as noise, as do harmonics in the noise.
        const double noise = noisePower + otherPower;
        const double distortion = std::max(harmonicPower, 0.0) / 2.0;
        const double relNoise =
            std::hypot(std::sqrt(2.0 / dof * colour) * noisePower, std::sqrt(otherVariance)) /
            noise;
        const double relDistortion = std::sqrt(harmonicVariance) / 2.0;
        // Noise far below what the code step leaves means the samples happen to fall on
        // the fitted lines: the batch cannot say how much lower it is.
        const double least = quantisation / 4.0;
        const auto ratioFigure = [&](double power, double powerU) {
            if (power < least) {
                return Figure::above(10.0 * std::log10(signalPower / least));
            }
            return Figure::reading(10.0 * std::log10(signalPower / power),
                                   10.0 / std::numbers::ln10 *
                                       std::hypot(powerU / power, 2.0 * relU1));
        };
        r.snrDb = ratioFigure(noise, relNoise * noise);
        r.sinadDb = ratioFigure(noise + distortion, std::hypot(relNoise * noise, relDistortion));
        r.enobBits = enobOfSinad(r.sinadDb);
        const double nad = std::max(noise + distortion, least);
        r.enobFullScaleBits = r.sinadDb;
        r.enobFullScaleBits.value = std::log2(scale.fullScaleRange() / std::sqrt(12.0 * nad));
        if (r.enobFullScaleBits.u) {
            r.enobFullScaleBits.u = *r.enobFullScaleBits.u / 6.02;
        }

        // A line in the noise may be stronger than the strongest that reads: then the
        // batch bounds SFDR only.
        if (strongest > 0.0 && strongest >= strongestBound) {
            r.sfdrDb = Figure::reading(decibels(a1 / strongest),
                                       kDbPerNeper * std::hypot(strongestU / strongest, relU1));
        } else {
            r.sfdrDb = Figure::above(decibels(a1 / strongestBound));
        }
    }
    if (crowded) {
        std::string why;
        for (const std::string& c : clashes) {
            why += (why.empty() ? "" : "; ") + c;
        }
        notes.insert(notes.begin(),
                     "THD, SNR, SINAD, SFDR and ENOB cannot be measured at this frequency (" + why +
                         "): move the tone away from a simple fraction of the rate");
        if (foldsOntoDc) {
            notes.insert(notes.begin() + 1,
                         "DC cannot be measured at this frequency: a harmonic folds onto it");
        }
    }
    if (clipped) {
        // Floating-point samples are not clipped by their own format: past 1.0 is where a
        // converter would clip.
        notes.push_back(scale.isFloat()
                            ? "at full scale: the batch reaches 1.0 (or passes it), where a "
                              "converter clips, so its distortion may be the clipping's"
                            : "clipped: the batch reaches the lowest or highest code, so its "
                              "distortion is the clipping's");
    }
    r.notes = std::move(notes);
    return r;
}

} // namespace zentrova::measure
