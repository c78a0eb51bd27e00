#include "measure/measurement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>

namespace zentrova::measure {
namespace {

using Complex = std::complex<double>;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The quantisation noise of 8-bit samples: a uniform error of one count, in counts².
constexpr double kQuantisationPower = 1.0 / 12.0;

// A line counts as resolved when the noise moves it by at most 1 dB at three standard
// errors: its amplitude is at least this many times the standard error of one
// quadrature of a fitted sinusoid.
const double kResolvable = 3.0 / (1.0 - std::pow(10.0, -1.0 / 20.0));

// The most Gauss-Newton steps of the frequency, and the step (in bins) that ends them.
constexpr int kMostSteps = 12;
constexpr double kSettledBins = 1e-7;

bool isPowerOfTwo(std::size_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}

// e^(-i 2 pi k / N) for k below N/2, kept for the last N asked for.
const std::vector<Complex>& twiddles(std::size_t n) {
    thread_local std::vector<Complex> table;
    if (table.size() != n / 2) {
        table.resize(n / 2);
        for (std::size_t k = 0; k < n / 2; ++k) {
            table[k] = std::polar(1.0, -kTwoPi * static_cast<double>(k) / static_cast<double>(n));
        }
    }
    return table;
}

// In-place radix-2 transform, X(k) = sum x(n) e^(-i 2 pi k n / N).
void transform(std::vector<Complex>& x) {
    const std::size_t n = x.size();
    const std::vector<Complex>& turn = twiddles(n);
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(x[i], x[j]);
        }
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::size_t stride = n / len;
        for (std::size_t k = 0; k < len / 2; ++k) {
            const Complex w = turn[k * stride];
            for (std::size_t i = k; i < n; i += len) {
                const Complex u = x[i];
                const Complex v = x[i + len / 2] * w;
                x[i] = u + v;
                x[i + len / 2] = u - v;
            }
        }
    }
}

struct Line {
    double bin = 0.0;
    double amplitude = 0.0; // counts peak
};

// The Hann-windowed spectrum of `x` less `offset`.
std::vector<Complex> hannSpectrum(std::span<const double> x, double offset) {
    const std::size_t n = x.size();
    const std::vector<Complex>& turn = twiddles(n);
    std::vector<Complex> spectrum(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double c = i < n / 2 ? turn[i].real() : -turn[i - n / 2].real();
        spectrum[i] = (0.5 - 0.5 * c) * (x[i] - offset);
    }
    transform(spectrum);
    return spectrum;
}

// The strongest line of a Hann-windowed spectrum between bin 1 and one bin below half
// the rate: the bin offset from the ratio of the peak to its larger neighbour, the
// amplitude corrected for where the line falls between bins. Both are exact for a
// lone tone.
Line strongestLine(const std::vector<Complex>& spectrum) {
    const std::size_t n = spectrum.size();
    std::size_t peak = 1;
    for (std::size_t k = 2; k < n / 2; ++k) {
        if (std::norm(spectrum[k]) > std::norm(spectrum[peak])) {
            peak = k;
        }
    }
    const double at = std::abs(spectrum[peak]);
    const double below = std::abs(spectrum[peak - 1]);
    const double above = std::abs(spectrum[peak + 1]);
    double d = 0.0;
    if (at > 0.0) {
        const double ratio = std::max(below, above) / at;
        d = (2.0 * ratio - 1.0) / (ratio + 1.0);
        d = std::clamp(d, 0.0, 0.5) * (above >= below ? 1.0 : -1.0);
    }
    const double sinc = d == 0.0 ? 1.0 : std::sin(std::numbers::pi * d) / (std::numbers::pi * d);
    const double response = sinc / (1.0 - d * d);
    return {static_cast<double>(peak) + d, 4.0 * at / (static_cast<double>(n) * response)};
}

// The power of the white noise under a Hann-windowed spectrum, from the median of its
// bins: lines, however strong, move a median hardly at all. A bin of white noise of
// power p has an exponentially distributed power of mean p * 3N/8, whose median is
// ln 2 times the mean.
double noiseUnderLines(const std::vector<Complex>& spectrum) {
    const std::size_t n = spectrum.size();
    std::vector<double> powers;
    powers.reserve(n / 2);
    for (std::size_t k = 1; k < n / 2; ++k) {
        powers.push_back(std::norm(spectrum[k]));
    }
    const auto middle = powers.begin() + static_cast<std::ptrdiff_t>(powers.size() / 2);
    std::nth_element(powers.begin(), middle, powers.end());
    return *middle / (std::numbers::ln2 * 3.0 * static_cast<double>(n) / 8.0);
}

// A bin folded back into 0 .. n/2.
double folded(double bin, int n) {
    double f = std::fmod(bin, static_cast<double>(n));
    return f > n / 2.0 ? n - f : f;
}

// Solves the symmetric positive definite system g x = h (g holds its upper triangle,
// row-major p x p) by Cholesky after scaling to a unit diagonal. False when singular.
bool solve(std::vector<double>& g, std::vector<double>& h, int p) {
    std::vector<double> scale(p);
    for (int i = 0; i < p; ++i) {
        if (!(g[i * p + i] > 0.0)) {
            return false;
        }
        scale[i] = 1.0 / std::sqrt(g[i * p + i]);
    }
    for (int i = 0; i < p; ++i) {
        h[i] *= scale[i];
        for (int j = i; j < p; ++j) {
            g[i * p + j] *= scale[i] * scale[j];
        }
    }
    // Upper factor u with g = u^T u, in place.
    for (int i = 0; i < p; ++i) {
        double d = g[i * p + i];
        for (int k = 0; k < i; ++k) {
            d -= g[k * p + i] * g[k * p + i];
        }
        if (!(d > 1e-13)) {
            return false;
        }
        const double root = std::sqrt(d);
        g[i * p + i] = root;
        for (int j = i + 1; j < p; ++j) {
            double s = g[i * p + j];
            for (int k = 0; k < i; ++k) {
                s -= g[k * p + i] * g[k * p + j];
            }
            g[i * p + j] = s / root;
        }
    }
    for (int i = 0; i < p; ++i) { // u^T y = h
        double s = h[i];
        for (int k = 0; k < i; ++k) {
            s -= g[k * p + i] * h[k];
        }
        h[i] = s / g[i * p + i];
    }
    for (int i = p - 1; i >= 0; --i) { // u x = y
        double s = h[i];
        for (int k = i + 1; k < p; ++k) {
            s -= g[i * p + k] * h[k];
        }
        h[i] = s / g[i * p + i];
    }
    for (int i = 0; i < p; ++i) {
        h[i] *= scale[i];
    }
    return true;
}

// DC plus a sum of sinusoids at whole multiples of one frequency, fitted by least
// squares. Time runs from the middle of the batch, which keeps the frequency's
// column apart from the phases'.
class HarmonicFit {
public:
    HarmonicFit(std::span<const double> x, std::vector<int> orders, double omega)
        : x_(x), orders_(std::move(orders)), omega_(omega), a_(orders_.size()), b_(orders_.size()) {
    }

    // Fits the levels at the present frequency; with `refine`, also a step of the
    // frequency from the present levels. Returns the frequency's step, in radians per
    // sample.
    double fit(bool refine) {
        const int m = static_cast<int>(orders_.size());
        const int p = 1 + 2 * m + (refine ? 1 : 0);
        std::vector<double> g(static_cast<std::size_t>(p * p), 0.0);
        std::vector<double> h(static_cast<std::size_t>(p), 0.0);
        std::vector<double> row(static_cast<std::size_t>(p));
        turn();
        for (std::size_t i = 0; i < x_.size(); ++i) {
            columns(i, refine, row);
            for (int r = 0; r < p; ++r) {
                const double v = row[r];
                h[r] += v * x_[i];
                double* gr = &g[static_cast<std::size_t>(r * p)];
                for (int c = r; c < p; ++c) {
                    gr[c] += v * row[c];
                }
            }
        }
        if (!solve(g, h, p)) {
            throw NoTone("the tone and its harmonics cannot be told apart in this batch");
        }
        dc_ = h[0];
        for (int j = 0; j < m; ++j) {
            a_[j] = h[1 + 2 * j];
            b_[j] = h[2 + 2 * j];
        }
        const double step = refine ? h[p - 1] : 0.0;
        omega_ += step;
        return step;
    }

    // What the fit leaves, sample by sample.
    std::vector<double> residual() {
        const int p = 1 + 2 * static_cast<int>(orders_.size());
        std::vector<double> row(static_cast<std::size_t>(p));
        turn();
        std::vector<double> r(x_.size());
        for (std::size_t i = 0; i < x_.size(); ++i) {
            r[i] = x_[i] - model(i, row);
        }
        return r;
    }

    double omega() const { return omega_; }
    double dc() const { return dc_; }
    double amplitude(std::size_t j) const { return std::hypot(a_[j], b_[j]); }
    int linearParameters() const { return 1 + 2 * static_cast<int>(orders_.size()); }

private:
    // e^(i omega t) for each sample's time t, by turning one sample at a time; set
    // afresh from the cosine and sine every 32 samples so that rounding does not build up.
    void turn() {
        if (turned_ == omega_ && base_.size() == x_.size()) {
            return;
        }
        base_.resize(x_.size());
        const Complex step = std::polar(1.0, omega_);
        for (std::size_t i = 0; i < x_.size(); ++i) {
            base_[i] = i % 32 == 0 ? std::polar(1.0, omega_ * time(i)) : base_[i - 1] * step;
        }
        turned_ = omega_;
    }

    double time(std::size_t i) const {
        return static_cast<double>(i) - (static_cast<double>(x_.size()) - 1.0) / 2.0;
    }

    // The columns at sample i: 1, then cos and sin of each order's angle, then (with
    // `refine`) the model's derivative in the frequency.
    void columns(std::size_t i, bool refine, std::vector<double>& row) const {
        const double t = time(i);
        const double c1 = base_[i].real();
        const double s1 = base_[i].imag();
        row[0] = 1.0;
        double derivative = 0.0;
        double ck = c1;
        double sk = s1;
        int k = 1;
        for (std::size_t j = 0; j < orders_.size(); ++j) {
            for (; k < orders_[j]; ++k) {
                const double next = ck * c1 - sk * s1;
                sk = sk * c1 + ck * s1;
                ck = next;
            }
            row[1 + 2 * j] = ck;
            row[2 + 2 * j] = sk;
            derivative += orders_[j] * t * (b_[j] * ck - a_[j] * sk);
        }
        if (refine) {
            row[1 + 2 * orders_.size()] = derivative;
        }
    }

    double model(std::size_t i, std::vector<double>& row) const {
        columns(i, false, row);
        double v = dc_;
        for (std::size_t j = 0; j < orders_.size(); ++j) {
            v += a_[j] * row[1 + 2 * j] + b_[j] * row[2 + 2 * j];
        }
        return v;
    }

    std::span<const double> x_;
    std::vector<int> orders_;
    double omega_;
    double dc_ = 0.0;
    std::vector<double> a_;
    std::vector<double> b_;
    std::vector<Complex> base_;
    double turned_ = 0.0;
};

// The harmonics that land at least a bin away from DC, from half the rate, from the
// fundamental and from each other: the others cannot be fitted apart.
std::vector<int> separableOrders(double bin, int n) {
    std::vector<double> taken{0.0, n / 2.0};
    std::vector<int> orders{1};
    taken.push_back(folded(bin, n));
    for (int k = 2; k <= kHighestHarmonic; ++k) {
        const double at = folded(k * bin, n);
        const bool apart = std::all_of(taken.begin(), taken.end(),
                                       [at](double other) { return std::abs(at - other) >= 1.0; });
        taken.push_back(at);
        if (apart) {
            orders.push_back(k);
        }
    }
    return orders;
}

// The weakest line resolved in white noise of power `noise` over `n` samples:
// kResolvable standard errors of one quadrature of a fitted sinusoid. The noise is
// never taken as less than quantisation's.
double resolvedAmplitude(double noise, int n) {
    return kResolvable * std::sqrt(2.0 * std::max(noise, kQuantisationPower) / n);
}

constexpr const char* kNoTone = "no tone stands above the noise of this batch";
constexpr const char* kAtTheEdge = "the strongest tone lies within a bin of DC or of half the "
                                   "rate, where one batch cannot measure it";

// Within a bin of DC a tone cannot be told from DC over one batch, and within a bin of
// half the rate its two quadratures cannot be told apart.
bool placeable(double bin, int n) {
    return bin >= 1.0 && bin <= n / 2.0 - 1.0;
}

double decibels(double ratio) {
    return 20.0 * std::log10(ratio);
}

} // namespace

Measurement measureBatch(std::span<const double> x, std::optional<double> rateHz) {
    const std::size_t count = x.size();
    if (!isPowerOfTwo(count) || count < 64 || count > 65536) {
        throw std::invalid_argument("a batch to measure holds a power of two from 64 to 65536 "
                                    "samples, not " +
                                    std::to_string(count));
    }
    const int n = static_cast<int>(count);
    double mean = 0.0;
    for (double v : x) {
        mean += v;
    }
    mean /= n;

    const std::vector<Complex> spectrum = hannSpectrum(x, mean);
    const Line coarse = strongestLine(spectrum);
    if (!(coarse.amplitude > resolvedAmplitude(noiseUnderLines(spectrum), n))) {
        throw NoTone(kNoTone);
    }
    if (!placeable(coarse.bin, n)) {
        throw NoTone(kAtTheEdge);
    }
    const std::vector<int> orders = separableOrders(coarse.bin, n);
    HarmonicFit fit(x, orders, kTwoPi * coarse.bin / n);
    fit.fit(false);
    for (int step = 0; step < kMostSteps; ++step) {
        if (std::abs(fit.fit(true)) * n / kTwoPi < kSettledBins) {
            break;
        }
    }

    const double bin = fit.omega() * n / kTwoPi;
    if (!placeable(bin, n)) {
        throw NoTone(kAtTheEdge);
    }
    const int linear = fit.linearParameters();
    const std::vector<double> left = fit.residual();
    double leftEnergy = 0.0;
    for (double e : left) {
        leftEnergy += e * e;
    }
    const double noisePower = leftEnergy / (n - linear);
    // What the fit leaves holds the noise and any line that is no harmonic.
    const std::vector<Complex> rest = hannSpectrum(left, 0.0);
    const double whiteNoise = noiseUnderLines(rest);
    const double floorAmplitude = resolvedAmplitude(whiteNoise, n);
    const double fundamental = fit.amplitude(0);
    if (!(fundamental > floorAmplitude)) {
        throw NoTone(kNoTone);
    }

    Measurement r;
    r.samples = n;
    r.rateHz = rateHz;
    r.fundamentalBin = bin;
    r.dc = fit.dc();
    r.fundamentalDbfs = decibels(fundamental / kFullScalePeak);
    r.floorDbc = decibels(floorAmplitude / fundamental);
    const auto hzOf = [&](double b) -> std::optional<double> {
        if (!rateHz) {
            return std::nullopt;
        }
        return b * *rateHz / n;
    };
    r.fundamentalHz = hzOf(bin);

    // A fitted amplitude squared carries the noise of its two quadratures; take it off.
    const double noiseInLine = 2.0 * 2.0 * whiteNoise / n;
    double harmonicPower = 0.0; // sum of amplitudes squared
    double strongest = 0.0;
    for (int k = 2; k <= kHighestHarmonic; ++k) {
        Harmonic hk;
        hk.order = k;
        hk.bin = folded(k * bin, n);
        hk.hz = hzOf(hk.bin);
        const auto j =
            static_cast<std::size_t>(std::find(orders.begin(), orders.end(), k) - orders.begin());
        if (j < orders.size()) {
            const double a = fit.amplitude(j);
            harmonicPower += std::max(0.0, a * a - noiseInLine);
            strongest = std::max(strongest, a);
            hk.dbc = a < floorAmplitude ? Figure{r.floorDbc, Bound::Below}
                                        : Figure{decibels(a / fundamental), Bound::Reading};
        }
        r.harmonics.push_back(hk);
    }

    const double thd = std::sqrt(harmonicPower);
    if (thd < floorAmplitude) {
        r.thdDb = {r.floorDbc, Bound::Below};
        r.thdPercent = {100.0 * floorAmplitude / fundamental, Bound::Below};
    } else {
        r.thdDb = {decibels(thd / fundamental), Bound::Reading};
        r.thdPercent = {100.0 * thd / fundamental, Bound::Reading};
    }
    // Noise far below what 8-bit quantisation leaves means the samples happen to fall
    // on the fitted lines: the batch cannot say how much lower the noise is.
    const double signalPower = fundamental * fundamental / 2.0;
    const auto ratio = [&](double noise) {
        const double least = kQuantisationPower / 4.0;
        return noise < least ? Figure{10.0 * std::log10(signalPower / least), Bound::Above}
                             : Figure{10.0 * std::log10(signalPower / noise), Bound::Reading};
    };
    r.snrDb = ratio(noisePower);
    r.sinadDb = ratio(noisePower + harmonicPower / 2.0);
    r.enobBits = {(r.sinadDb.value - 1.76) / 6.02, r.sinadDb.bound};

    // Lines that are no harmonic, and harmonics the fit could not separate.
    strongest = std::max(strongest, strongestLine(rest).amplitude);
    r.sfdrDb = strongest < floorAmplitude
                   ? Figure{-r.floorDbc, Bound::Above}
                   : Figure{decibels(fundamental / strongest), Bound::Reading};
    return r;
}

} // namespace zentrova::measure
