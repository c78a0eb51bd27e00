#include "measure/line_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "dsp/lanes.h"

namespace zentrova::measure {

namespace {

// The bins a floor is read from around `bin`: those within `reach` of it, taken whole
// from the side that has room near either end. Bin 1 lies in DC's main lobe, which a
// fit's DC takes out: it is no floor; nor is half the rate.
struct Neighbourhood {
    int centre = 0;
    int lo = 0;
    int hi = -1;
};

Neighbourhood neighbourhoodOf(const std::vector<double>& powers, double bin, int reach) {
    const int last = static_cast<int>(powers.size()) - 2; // below half the rate
    Neighbourhood near;
    near.centre = static_cast<int>(std::lround(bin));
    near.lo = std::max(2, near.centre - reach);
    near.hi = std::min(last, near.centre + reach);
    if (near.hi - near.lo < 2 * reach) {
        near.lo = std::max(2, std::min(near.lo, near.hi - 2 * reach));
        near.hi = std::min(last, std::max(near.hi, near.lo + 2 * reach));
    }
    return near;
}

// Room for a reading's doubles: on the stack for the few dozen a neighbourhood holds.
class Scratch {
public:
    explicit Scratch(std::size_t count) {
        if (count > kOnStack) {
            heap_.resize(count);
            data_ = heap_.data();
        }
    }
    double* data() { return data_; }

private:
    static constexpr std::size_t kOnStack = 384;
    double stack_[kOnStack];
    std::vector<double> heap_;
    double* data_ = stack_;
};

} // namespace

double noiseAround(const std::vector<double>& powers, double bin, int guard, int reach) {
    const Neighbourhood near = neighbourhoodOf(powers, bin, reach);
    const int centre = near.centre;
    Scratch scratch(static_cast<std::size_t>(std::max(near.hi - near.lo + 1, 0)));
    double* around = scratch.data();
    std::size_t count = 0;
    for (int k = near.lo; k <= near.hi; ++k) {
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
    const Neighbourhood near = neighbourhoodOf(powers, bin, reach);
    const int lo = near.lo;
    const int hi = near.hi;
    const int centre = near.centre;
    // The points' places, logarithms and weights (1 or 0 for the points each pass takes,
    // so that the sums run without a branch), each padded to whole fours.
    const auto most = static_cast<std::size_t>(std::max(hi - lo + 1, 0) + 3) / 4 * 4;
    Scratch scratch(3 * most);
    double* xs = scratch.data();
    double* ys = xs + most;
    double* ws = ys + most;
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
