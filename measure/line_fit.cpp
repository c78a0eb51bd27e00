#include "measure/line_fit.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "measure/linear_solve.h"
#include "measure/sine_sums.h"

namespace zentrova::measure {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A frequency moves at most this far (in bins) in one step, so that a poor start does
// not throw it onto another line.
constexpr double kLargestStepBins = 0.25;
// A step of the frequency smaller than this part of its own standard uncertainty is not
// worth another pass.
constexpr double kNegligible = 1e-3;

} // namespace

LineFit::LineFit(std::span<const double> x, std::vector<ToneFamily> families)
    : x_(x), families_(std::move(families)) {
    for (std::size_t f = 0; f < families_.size(); ++f) {
        for (int order : families_[f].orders) {
            lines_.push_back({f, order});
        }
    }
    for (double v : x_) {
        sumX_ += v;
        sumXX_ += v * v;
    }
}

int LineFit::parameters() const {
    return 1 + 2 * static_cast<int>(lines_.size());
}

double LineFit::amplitude(std::size_t family, std::size_t j) const {
    std::size_t seen = 0;
    for (const Line& l : lines_) {
        if (l.family == family && seen++ == j) {
            return std::hypot(l.a, l.b);
        }
    }
    return 0.0;
}

namespace {

// Four lines side by side: the sums' inner loop runs over the lines four at a time
// (in one AVX2 register where the processor has them, in two SSE2 registers
// otherwise), each lane computing exactly what a line alone would. At most kMostLines
// lines go through at once, in arrays on the stack; more are taken in turns.
using Lanes = double __attribute__((vector_size(32)));
constexpr std::size_t kLanes = 4;
constexpr std::size_t kMostGroups = 8;
constexpr std::size_t kMostLines = kLanes * kMostGroups;
constexpr std::size_t kAfresh = 256; // samples between phases set afresh, so that rounding
                                     // does not build up

// Every line's turning from one sample to the next, and its phase at time t, four lines
// a group; lanes past the last line stay 0. Inlined wherever it is used, so that the
// processor-specific copies of the loops never pass Lanes between functions.
struct Turning {
    alignas(32) Lanes re[kMostGroups];
    alignas(32) Lanes im[kMostGroups];
    alignas(32) Lanes stepRe[kMostGroups];
    alignas(32) Lanes stepIm[kMostGroups];
    std::span<const double> alphas;

    [[gnu::always_inline]] explicit Turning(std::span<const double> a) : alphas(a) {
        for (std::size_t g = 0; g < kMostGroups; ++g) {
            re[g] = im[g] = stepRe[g] = stepIm[g] = Lanes{0.0, 0.0, 0.0, 0.0};
        }
        for (std::size_t i = 0; i < alphas.size(); ++i) {
            stepRe[i / kLanes][i % kLanes] = std::cos(alphas[i]);
            stepIm[i / kLanes][i % kLanes] = std::sin(alphas[i]);
        }
    }
    [[gnu::always_inline]] void at(double t) {
        for (std::size_t i = 0; i < alphas.size(); ++i) {
            re[i / kLanes][i % kLanes] = std::cos(alphas[i] * t);
            im[i / kLanes][i % kLanes] = std::sin(alphas[i] * t);
        }
    }
    [[gnu::always_inline]] void step(std::size_t g) {
        const Lanes r = re[g] * stepRe[g] - im[g] * stepIm[g];
        im[g] = re[g] * stepIm[g] + im[g] * stepRe[g];
        re[g] = r;
    }
};

// The four sums of at most kMostLines lines over the batch (time from its middle).
[[gnu::target_clones("avx2", "default")]] void lineSums(std::span<const double> x,
                                                        std::span<const double> alphas, double* xc,
                                                        double* xs, double* xtc, double* xts) {
    Turning turn(alphas);
    const std::size_t groups = (alphas.size() + kLanes - 1) / kLanes;
    alignas(32) Lanes c[kMostGroups], s[kMostGroups], tc[kMostGroups], ts[kMostGroups];
    for (std::size_t g = 0; g < kMostGroups; ++g) {
        c[g] = s[g] = tc[g] = ts[g] = Lanes{0.0, 0.0, 0.0, 0.0};
    }
    const std::size_t n = x.size();
    const double middle = (static_cast<double>(n) - 1.0) / 2.0;
    for (std::size_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) - middle;
        if (k % kAfresh == 0) {
            turn.at(t);
        }
        const double xv = x[k];
        const double xt = xv * t;
        const Lanes v = {xv, xv, xv, xv};
        const Lanes vt = {xt, xt, xt, xt};
        for (std::size_t g = 0; g < groups; ++g) {
            c[g] += v * turn.re[g];
            s[g] += v * turn.im[g];
            tc[g] += vt * turn.re[g];
            ts[g] += vt * turn.im[g];
            turn.step(g);
        }
    }
    for (std::size_t i = 0; i < alphas.size(); ++i) {
        xc[i] = c[i / kLanes][i % kLanes];
        xs[i] = s[i / kLanes][i % kLanes];
        xtc[i] = tc[i / kLanes][i % kLanes];
        xts[i] = ts[i / kLanes][i % kLanes];
    }
}

// Takes away from r the lines (at most kMostLines) of levels a (cos) and b (sin).
[[gnu::target_clones("avx2", "default")]] void
takeLines(std::span<const double> alphas, const double* a, const double* b, std::span<double> r) {
    Turning turn(alphas);
    const std::size_t groups = (alphas.size() + kLanes - 1) / kLanes;
    alignas(32) Lanes la[kMostGroups], lb[kMostGroups];
    for (std::size_t g = 0; g < kMostGroups; ++g) {
        la[g] = lb[g] = Lanes{0.0, 0.0, 0.0, 0.0};
    }
    for (std::size_t i = 0; i < alphas.size(); ++i) {
        la[i / kLanes][i % kLanes] = a[i];
        lb[i / kLanes][i % kLanes] = b[i];
    }
    const std::size_t n = r.size();
    const double middle = (static_cast<double>(n) - 1.0) / 2.0;
    for (std::size_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) - middle;
        if (k % kAfresh == 0) {
            turn.at(t);
        }
        Lanes model = {0.0, 0.0, 0.0, 0.0};
        for (std::size_t g = 0; g < groups; ++g) {
            model += la[g] * turn.re[g] + lb[g] * turn.im[g];
            turn.step(g);
        }
        r[k] -= (model[0] + model[1]) + (model[2] + model[3]);
    }
}

} // namespace

void LineFit::pairSums() {
    const int n = static_cast<int>(x_.size());
    const std::size_t m = lines_.size();
    single_.resize(m);
    plus_.resize(m * m);
    minus_.resize(m * m);
    const double nn = n;
    const SineSums atZero{nn, 0.0, nn * (nn * nn - 1.0) / 12.0};
    for (std::size_t i = 0; i < m; ++i) {
        single_[i] = sineSums(alpha(lines_[i]), n);
        for (std::size_t j = i; j < m; ++j) {
            plus_[i * m + j] = sineSums(alpha(lines_[i]) + alpha(lines_[j]), n);
            minus_[i * m + j] = i == j ? atZero : sineSums(alpha(lines_[i]) - alpha(lines_[j]), n);
            plus_[j * m + i] = plus_[i * m + j];
            minus_[j * m + i] = {minus_[i * m + j].s, -minus_[i * m + j].t, minus_[i * m + j].u};
        }
    }
}

void LineFit::sums() {
    pairSums();
    const std::size_t m = lines_.size();
    std::vector<double> alphas(m);
    for (std::size_t i = 0; i < m; ++i) {
        alphas[i] = alpha(lines_[i]);
    }
    xc_.assign(m, 0.0);
    xs_.assign(m, 0.0);
    xtc_.assign(m, 0.0);
    xts_.assign(m, 0.0);
    for (std::size_t from = 0; from < m; from += kMostLines) {
        const std::size_t count = std::min(kMostLines, m - from);
        lineSums(x_, std::span(alphas).subspan(from, count), &xc_[from], &xs_[from], &xtc_[from],
                 &xts_[from]);
    }
}

// The normal matrix: DC, then each line's cos and sin, then (with frequencies) each
// family's derivative column sum k t (b cos - a sin) at the present levels.
std::vector<double> LineFit::gram(bool withFrequencies) const {
    const int n = static_cast<int>(x_.size());
    const std::size_t m = lines_.size();
    const std::size_t f = withFrequencies ? families_.size() : 0;
    const std::size_t p = 1 + 2 * m + f;
    std::vector<double> g(p * p, 0.0);
    const auto set = [&](std::size_t r, std::size_t c, double v) {
        g[r * p + c] = v;
        g[c * p + r] = v;
    };
    const double nn = n;
    const std::vector<SineSums>& single = single_;
    const std::vector<SineSums>& plus = plus_;
    const std::vector<SineSums>& minus = minus_;
    set(0, 0, nn);
    for (std::size_t i = 0; i < m; ++i) {
        set(0, 1 + 2 * i, single[i].s);
        set(0, 2 + 2 * i, 0.0);
        for (std::size_t j = i; j < m; ++j) {
            const SineSums& a = minus[i * m + j];
            const SineSums& b = plus[i * m + j];
            set(1 + 2 * i, 1 + 2 * j, 0.5 * (a.s + b.s));
            set(2 + 2 * i, 2 + 2 * j, 0.5 * (a.s - b.s));
            set(1 + 2 * i, 2 + 2 * j, 0.0);
            set(2 + 2 * i, 1 + 2 * j, 0.0);
        }
    }
    for (std::size_t fam = 0; fam < f; ++fam) {
        const std::size_t d = 1 + 2 * m + fam;
        double withDc = 0.0;
        for (std::size_t i = 0; i < m; ++i) {
            const Line& li = lines_[i];
            if (li.family != fam) {
                continue;
            }
            withDc += -li.order * li.a * single[i].t;
        }
        set(0, d, withDc);
        for (std::size_t j = 0; j < m; ++j) {
            double withCos = 0.0;
            double withSin = 0.0;
            for (std::size_t i = 0; i < m; ++i) {
                const Line& li = lines_[i];
                if (li.family != fam) {
                    continue;
                }
                // <t sin(ai t), cos(aj t)> = (T(ai + aj) + T(ai - aj)) / 2
                // <t cos(ai t), sin(aj t)> = (T(ai + aj) - T(ai - aj)) / 2
                const double tp = plus[i * m + j].t;
                const double tm = minus[i * m + j].t;
                withCos += -li.order * li.a * 0.5 * (tp + tm);
                withSin += li.order * li.b * 0.5 * (tp - tm);
            }
            set(1 + 2 * j, d, withCos);
            set(2 + 2 * j, d, withSin);
        }
        for (std::size_t other = fam; other < f; ++other) {
            double v = 0.0;
            for (std::size_t i = 0; i < m; ++i) {
                if (lines_[i].family != fam) {
                    continue;
                }
                for (std::size_t j = 0; j < m; ++j) {
                    if (lines_[j].family != other) {
                        continue;
                    }
                    const Line& li = lines_[i];
                    const Line& lj = lines_[j];
                    const double up = plus[i * m + j].u;
                    const double um = minus[i * m + j].u;
                    v += li.order * lj.order *
                         (li.b * lj.b * 0.5 * (um + up) + li.a * lj.a * 0.5 * (um - up));
                }
            }
            set(d, 1 + 2 * m + other, v);
        }
    }
    return g;
}

bool LineFit::linearSolve() {
    const std::size_t m = lines_.size();
    const std::size_t p = 1 + 2 * m;
    const auto system = SymmetricSystem::factor(gram(false), static_cast<int>(p));
    if (!system) {
        return false;
    }
    std::vector<double> h(p);
    h[0] = sumX_;
    for (std::size_t i = 0; i < m; ++i) {
        h[1 + 2 * i] = xc_[i];
        h[2 + 2 * i] = xs_[i];
    }
    const std::vector<double> solved = system->solve(std::move(h));
    dc_ = solved[0];
    for (std::size_t i = 0; i < m; ++i) {
        lines_[i].a = solved[1 + 2 * i];
        lines_[i].b = solved[2 + 2 * i];
    }
    return true;
}

bool LineFit::run(int mostPasses, double settleBins) {
    const std::size_t m = lines_.size();
    const std::size_t f = families_.size();
    const std::size_t p = 1 + 2 * m + f;
    const double n = static_cast<double>(x_.size());
    const double binOmega = kTwoPi / n;
    for (int pass = 0; pass < mostPasses; ++pass) {
        sums();
        if (!linearSolve()) {
            return false;
        }
        // The levels are the best at these frequencies, so the residual is orthogonal
        // to their columns: only the frequencies' rows carry a right-hand side.
        const std::vector<double> g = gram(true);
        const auto system = SymmetricSystem::factor(g, static_cast<int>(p));
        if (!system) {
            return false;
        }
        std::vector<double> h(p, 0.0);
        for (std::size_t fam = 0; fam < f; ++fam) {
            const std::size_t d = 1 + 2 * m + fam;
            double v = 0.0;
            for (std::size_t i = 0; i < m; ++i) {
                const Line& l = lines_[i];
                if (l.family == fam) {
                    v += l.order * (l.b * xtc_[i] - l.a * xts_[i]);
                }
            }
            // less what the model itself gives on that column
            v -= g[0 * p + d] * dc_;
            for (std::size_t i = 0; i < m; ++i) {
                v -= g[(1 + 2 * i) * p + d] * lines_[i].a + g[(2 + 2 * i) * p + d] * lines_[i].b;
            }
            h[d] = v;
        }
        const std::vector<double> step = system->solve(std::move(h));
        // What the fit leaves at these frequencies, from the sums (good enough to judge a
        // step by): a step far inside the frequencies' own uncertainty changes nothing.
        double explained = dc_ * sumX_;
        for (std::size_t i = 0; i < m; ++i) {
            explained += lines_[i].a * xc_[i] + lines_[i].b * xs_[i];
        }
        const double noise =
            std::max(sumXX_ - explained, 0.0) / std::max(1.0, n - static_cast<double>(p));
        bool settled = true;
        for (std::size_t fam = 0; fam < f; ++fam) {
            const std::size_t d = 1 + 2 * m + fam;
            const double s = std::abs(step[d]);
            // The frequency's own variance: its entry of the inverse, from one solve (the
            // whole inverse is made once, for the fit that is kept).
            std::vector<double> unit(p, 0.0);
            unit[d] = 1.0;
            const double own = std::sqrt(noise * system->solve(std::move(unit))[d]);
            settled = settled && (s < settleBins * binOmega || s < kNegligible * own);
        }
        // Settled, or out of passes: the levels are the best at the frequencies kept.
        if (settled || pass + 1 == mostPasses) {
            kept_ = std::move(system);
            inverse_.clear();
            return true;
        }
        for (std::size_t fam = 0; fam < f; ++fam) {
            families_[fam].omega += std::clamp(step[1 + 2 * m + fam], -kLargestStepBins * binOmega,
                                               kLargestStepBins * binOmega);
        }
    }
    return true;
}

const std::vector<double>& LineFit::inverse() const {
    if (inverse_.empty() && kept_) {
        inverse_ = kept_->inverse();
    }
    return inverse_;
}

std::vector<double> LineFit::residual() const {
    const std::size_t m = lines_.size();
    std::vector<double> alphas(m), a(m), b(m);
    for (std::size_t i = 0; i < m; ++i) {
        alphas[i] = alpha(lines_[i]);
        a[i] = lines_[i].a;
        b[i] = lines_[i].b;
    }
    std::vector<double> r(x_.begin(), x_.end());
    for (double& v : r) {
        v -= dc_;
    }
    for (std::size_t from = 0; from < m; from += kMostLines) {
        const std::size_t count = std::min(kMostLines, m - from);
        takeLines(std::span(alphas).subspan(from, count), &a[from], &b[from], r);
    }
    return r;
}

void LineFit::addLine(std::size_t family, std::size_t j, std::vector<double>& x) const {
    std::size_t seen = 0;
    for (const Line& l : lines_) {
        if (l.family != family || seen++ != j) {
            continue;
        }
        // Taken away with its levels turned round, the line is added.
        const double alphas[] = {alpha(l)};
        const double a[] = {-l.a};
        const double b[] = {-l.b};
        takeLines(alphas, a, b, x);
        return;
    }
}

double LineFit::amplitudeVariance(std::size_t family, std::size_t j) const {
    const std::size_t p = 1 + 2 * lines_.size() + families_.size();
    const std::vector<double>& inverse_ = inverse();
    if (inverse_.size() != p * p) {
        return 0.0;
    }
    std::size_t seen = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        if (l.family != family || seen++ != j) {
            continue;
        }
        const double amp = std::hypot(l.a, l.b);
        const std::size_t ca = 1 + 2 * i;
        const std::size_t cb = 2 + 2 * i;
        if (amp == 0.0) {
            return 0.5 * (inverse_[ca * p + ca] + inverse_[cb * p + cb]);
        }
        const double ua = l.a / amp;
        const double ub = l.b / amp;
        return ua * ua * inverse_[ca * p + ca] + ub * ub * inverse_[cb * p + cb] +
               2.0 * ua * ub * inverse_[ca * p + cb];
    }
    return 0.0;
}

double LineFit::omegaVariance(std::size_t family) const {
    const std::size_t p = 1 + 2 * lines_.size() + families_.size();
    const std::vector<double>& inverse_ = inverse();
    if (inverse_.size() != p * p) {
        return 0.0;
    }
    const std::size_t d = 1 + 2 * lines_.size() + family;
    return inverse_[d * p + d];
}

double LineFit::dcVariance() const {
    const std::size_t p = 1 + 2 * lines_.size() + families_.size();
    const std::vector<double>& inverse_ = inverse();
    return inverse_.size() == p * p ? inverse_[0] : 1.0 / static_cast<double>(x_.size());
}

} // namespace zentrova::measure
