#include "measure/line_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "dsp/lanes.h"

namespace zentrova::measure {

double noiseAround(const std::vector<double>& powers, double bin, int guard, int reach) {
    const int last = static_cast<int>(powers.size()) - 2; // below half the rate
    const int centre = static_cast<int>(std::lround(bin));
    // Near either end, the neighbourhood is taken whole from the side that has room.
    // Bin 1 lies in DC's main lobe, which a fit's DC takes out: it is no floor.
    int lo = std::max(2, centre - reach);
    int hi = std::min(last, centre + reach);
    if (hi - lo < 2 * reach) {
        lo = std::max(2, std::min(lo, hi - 2 * reach));
        hi = std::min(last, std::max(hi, lo + 2 * reach));
    }
    // On the stack: a neighbourhood holds a few dozen bins.
    constexpr std::size_t kOnStack = 128;
    const auto most = static_cast<std::size_t>(std::max(hi - lo + 1, 0));
    double stack[kOnStack];
    std::vector<double> heap;
    double* around = stack;
    if (most > kOnStack) {
        heap.resize(most);
        around = heap.data();
    }
    std::size_t count = 0;
    for (int k = lo; k <= hi; ++k) {
        const double p = powers[static_cast<std::size_t>(k)];
        if (std::abs(k - centre) > guard && p > 0.0) {
            around[count++] = p;
        }
    }
    if (count == 0) {
        return 0.0;
    }
    double* middle = around + count / 2;
    std::nth_element(around, middle, around + count);
    return *middle / std::numbers::ln2;
}

namespace {

template <typename Place>
NoiseEstimate floorBeside(const std::vector<double>& powers, std::vector<double>* logs, double bin,
                          int guard, int reach, Place place);

} // namespace

NoiseEstimate noiseBeside(const std::vector<double>& powers, double bin, int guard, int reach) {
    return floorBeside(powers, nullptr, bin, guard, reach,
                       [bin](int k) { return static_cast<double>(k) - bin; });
}

NoiseEstimate noiseBeside(const std::vector<double>& powers, std::vector<double>& logs, double bin,
                          int guard, int reach) {
    return floorBeside(powers, &logs, bin, guard, reach,
                       [bin](int k) { return static_cast<double>(k) - bin; });
}

NoiseEstimate noiseBesideAnEnd(const std::vector<double>& powers, double bin, int guard,
                               int reach) {
    const double half = static_cast<double>(powers.size() - 1);
    const bool low = bin < half / 2.0;
    // The distance from the nearer end, in bins, on a logarithmic scale.
    const auto fromEnd = [low, half](double at) {
        return std::log(std::max(0.25, low ? at : half - at));
    };
    const double here = fromEnd(bin);
    return floorBeside(powers, nullptr, bin, guard, reach,
                       [&](int k) { return fromEnd(k) - here; });
}

namespace {

struct PointSums {
    double n = 0.0;
    double sx = 0.0;
    double sy = 0.0;
    double sxx = 0.0;
    double sxy = 0.0;
};

// The weighted sums of a straight line's fit through points (x, y) of weight w, four
// points side by side (dsp/lanes.h); `count` a multiple of four.
[[gnu::target_clones("avx2", "default")]] PointSums
weightedSums(const double* xs, const double* ys, const double* ws, std::size_t count) {
    using dsp::Lanes;
    Lanes n{}, sx{}, sy{}, sxx{}, sxy{};
    for (std::size_t i = 0; i < count; i += dsp::kLanes) {
        Lanes x, y, w;
        dsp::load(x, xs + i);
        dsp::load(y, ys + i);
        dsp::load(w, ws + i);
        const Lanes wx = w * x;
        n += w;
        sx += wx;
        sy += w * y;
        sxx += wx * x;
        sxy += wx * y;
    }
    return {dsp::sumOf(n), dsp::sumOf(sx), dsp::sumOf(sy), dsp::sumOf(sxx), dsp::sumOf(sxy)};
}

template <typename Place>
NoiseEstimate floorBeside(const std::vector<double>& powers, std::vector<double>* logs, double bin,
                          int guard, int reach, Place place) {
    const int last = static_cast<int>(powers.size()) - 2;
    const int centre = static_cast<int>(std::lround(bin));
    // Bin 1 lies in DC's main lobe, which a fit's DC takes out: it is no floor.
    int lo = std::max(2, centre - reach);
    int hi = std::min(last, centre + reach);
    if (hi - lo < 2 * reach) {
        lo = std::max(2, std::min(lo, hi - 2 * reach));
        hi = std::min(last, std::max(hi, lo + 2 * reach));
    }
    // The points on the stack (a neighbourhood holds a few dozen bins); weights of 1 or 0
    // for the points each pass takes, so that the sums run without a branch.
    constexpr std::size_t kOnStack = 128;
    const auto most = static_cast<std::size_t>(hi - lo + 1) + 3;
    double stack[3 * kOnStack];
    std::vector<double> heap;
    double* xs = stack;
    if (most > kOnStack) {
        heap.resize(3 * most);
        xs = heap.data();
    }
    double* ys = xs + std::max(most, kOnStack);
    double* ws = ys + std::max(most, kOnStack);
    std::size_t count = 0;
    const auto take = [&](int from, int to) { // bins from .. to, those with power
        for (int k = from; k <= to; ++k) {
            const auto at = static_cast<std::size_t>(k);
            const double p = powers[at];
            if (p > 0.0) {
                double y;
                if (!logs) {
                    y = std::log(p);
                } else if (std::isnan(y = (*logs)[at])) {
                    y = (*logs)[at] = std::log(p);
                }
                xs[count] = place(k);
                ys[count] = y;
                ws[count] = 1.0;
                ++count;
            }
        }
    };
    take(lo, std::min(hi, centre - guard - 1));
    take(std::max(lo, centre + guard + 1), hi);
    for (std::size_t i = count; i % 4 != 0; ++i) { // lanes past the last point weigh nothing
        xs[i] = ys[i] = ws[i] = 0.0;
    }
    double slope = 0.0;
    double at = 0.0;
    double n = 0.0;
    // Fitted again without the points far above the last line, which are lines of their
    // own (a harmonic, a spur, a main lobe's edge) rather than the floor. Once a pass
    // takes the same points as the one before, every further pass would fit the same line.
    constexpr int kPasses = 4;
    for (int pass = 0; pass < kPasses; ++pass) {
        if (pass > 0) {
            bool changed = false;
            for (std::size_t i = 0; i < count; ++i) {
                const double w = ys[i] - (at + slope * xs[i]) <= 2.5 ? 1.0 : 0.0;
                changed |= w != ws[i];
                ws[i] = w;
            }
            if (!changed) {
                break;
            }
        }
        const PointSums sums = weightedSums(xs, ys, ws, count);
        n = sums.n;
        if (n < 3.0) {
            return {};
        }
        const double spread = n * sums.sxx - sums.sx * sums.sx;
        slope = spread > 0.0 ? (n * sums.sxy - sums.sx * sums.sy) / spread : 0.0;
        at = (sums.sy - slope * sums.sx) / n;
    }
    const int taken = static_cast<int>(n);
    // The logarithm of an exponentially distributed power averages Euler's constant
    // below the logarithm of its mean.
    return {std::exp(at + std::numbers::egamma), taken};
}

} // namespace

double detectionRatioBeside(int samples, int bins, double falseAlarms) {
    // A mean of the logarithms is as good as a plain mean of 0.61 times as many bins
    // (6 / pi^2), and the slope takes one more; a bin over a mean of m bins of noise
    // passes t with chance (1 + t / m)^-m.
    const double m = std::max(1.0, 6.0 / (std::numbers::pi * std::numbers::pi) * (bins - 2));
    const double chance = 1.0 / (samples / 2.0 * falseAlarms);
    return m * (std::pow(chance, -1.0 / m) - 1.0);
}

double detectionRatio(int samples) {
    return std::log(samples / 2.0 * kFalseAlarms);
}

SpectralLine lineAt(const std::vector<std::complex<double>>& spectrum, std::size_t k) {
    const std::size_t n = 2 * (spectrum.size() - 1); // bins 0 .. N/2 of N samples
    const double at = std::abs(spectrum[k]);
    const double below = k > 0 ? std::abs(spectrum[k - 1]) : 0.0;
    const double above = k + 1 <= n / 2 ? std::abs(spectrum[k + 1]) : 0.0;
    double d = 0.0;
    if (at > 0.0) {
        const double ratio = std::max(below, above) / at;
        d = (2.0 * ratio - 1.0) / (ratio + 1.0);
        d = std::clamp(d, 0.0, 0.5) * (above >= below ? 1.0 : -1.0);
    }
    const double sinc = d == 0.0 ? 1.0 : std::sin(std::numbers::pi * d) / (std::numbers::pi * d);
    const double response = sinc / (1.0 - d * d);
    return {static_cast<double>(k) + d, 4.0 * at / (static_cast<double>(n) * response)};
}

double amplitudeOfPower(double power, int samples) {
    return 4.0 * std::sqrt(std::max(power, 0.0)) / samples;
}

} // namespace zentrova::measure
