#include "measure/line_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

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
    std::vector<double> around;
    around.reserve(static_cast<std::size_t>(hi - lo + 1));
    for (int k = lo; k <= hi; ++k) {
        if (std::abs(k - centre) > guard) {
            around.push_back(powers[static_cast<std::size_t>(k)]);
        }
    }
    if (around.empty()) {
        return 0.0;
    }
    const auto middle = around.begin() + static_cast<std::ptrdiff_t>(around.size() / 2);
    std::nth_element(around.begin(), middle, around.end());
    return *middle / std::numbers::ln2;
}

NoiseEstimate noiseBeside(const std::vector<double>& powers, double bin, int guard, int reach) {
    std::vector<double> logs(powers.size(), std::numeric_limits<double>::quiet_NaN());
    return noiseBeside(powers, logs, bin, guard, reach);
}

namespace {

template <typename Place>
NoiseEstimate floorBeside(const std::vector<double>& powers, std::vector<double>& logs, double bin,
                          int guard, int reach, Place place);

} // namespace

NoiseEstimate noiseBeside(const std::vector<double>& powers, std::vector<double>& logs, double bin,
                          int guard, int reach) {
    return floorBeside(powers, logs, bin, guard, reach,
                       [bin](int k) { return static_cast<double>(k) - bin; });
}

NoiseEstimate noiseBesideAnEnd(const std::vector<double>& powers, double bin, int guard,
                               int reach) {
    std::vector<double> logs(powers.size(), std::numeric_limits<double>::quiet_NaN());
    const double half = static_cast<double>(powers.size() - 1);
    const bool low = bin < half / 2.0;
    // The distance from the nearer end, in bins, on a logarithmic scale.
    const auto fromEnd = [low, half](double at) {
        return std::log(std::max(0.25, low ? at : half - at));
    };
    return floorBeside(powers, logs, bin, guard, reach,
                       [&](int k) { return fromEnd(k) - fromEnd(bin); });
}

namespace {

template <typename Place>
NoiseEstimate floorBeside(const std::vector<double>& powers, std::vector<double>& logs, double bin,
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
    struct Point {
        double x;
        double y;
        bool taken;
    };
    // Kept from one look to the next on this thread: a spectrum is looked at around many
    // of its peaks.
    thread_local std::vector<Point> points;
    points.clear();
    for (int k = lo; k <= hi; ++k) {
        const auto at = static_cast<std::size_t>(k);
        const double p = powers[at];
        if (std::abs(k - centre) > guard && p > 0.0) {
            if (std::isnan(logs[at])) {
                logs[at] = std::log(p);
            }
            points.push_back({place(k), logs[at], true});
        }
    }
    double slope = 0.0;
    double at = 0.0;
    // Fitted again without the points far above the last line, which are lines of their
    // own (a harmonic, a spur, a main lobe's edge) rather than the floor. Once a pass
    // takes the same points as the one before, every further pass would fit the same line.
    constexpr int kPasses = 4;
    for (int pass = 0; pass < kPasses; ++pass) {
        bool changed = pass == 0;
        if (pass > 0) {
            for (Point& q : points) {
                const bool taken = q.y - (at + slope * q.x) <= 2.5;
                changed = changed || taken != q.taken;
                q.taken = taken;
            }
            if (!changed) {
                break;
            }
        }
        double n = 0.0, sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
        for (const Point& q : points) {
            if (!q.taken) {
                continue;
            }
            n += 1.0;
            sx += q.x;
            sy += q.y;
            sxx += q.x * q.x;
            sxy += q.x * q.y;
        }
        if (n < 3.0) {
            return {};
        }
        const double spread = n * sxx - sx * sx;
        slope = spread > 0.0 ? (n * sxy - sx * sy) / spread : 0.0;
        at = (sy - slope * sx) / n;
    }
    int taken = 0;
    for (const Point& q : points) {
        taken += q.taken ? 1 : 0;
    }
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
    const std::size_t n = spectrum.size();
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
