#include "measure/line_fit.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "dsp/lanes.h"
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

// The sums' inner loop runs over the batch four samples at a time (dsp/lanes.h), two
// lines at once so that each line's turning from one four to the next overlaps the
// other's.
using dsp::kLanes;
using dsp::Lanes;
using dsp::load;
using dsp::store;
using dsp::sumOf;
constexpr std::size_t kAfresh = 1024; // times between phases set afresh, so that rounding
                                      // does not build up

// A line's phase at four consecutive samples, and its turning from those to the next four.
struct Phase {
    Lanes re, im;         // cos and sin of alpha t at the four samples
    Lanes stepRe, stepIm; // of 4 alpha
    Lanes offRe, offIm;   // of alpha j, j = 0..3
    double alpha;

    [[gnu::always_inline]] void start(double a) {
        alpha = a;
        // e^(i a j) for j = 1 .. 4 as powers of one turn (rounding of a few 1e-16).
        const std::complex<double> one = std::polar(1.0, a);
        const std::complex<double> two = one * one;
        const std::complex<double> three = two * one;
        const std::complex<double> four = two * two;
        stepRe = Lanes{four.real(), four.real(), four.real(), four.real()};
        stepIm = Lanes{four.imag(), four.imag(), four.imag(), four.imag()};
        offRe = Lanes{1.0, one.real(), two.real(), three.real()};
        offIm = Lanes{0.0, one.imag(), two.imag(), three.imag()};
        re = im = Lanes{0.0, 0.0, 0.0, 0.0};
    }
    // The phases at t, t + 1, t + 2 and t + 3.
    [[gnu::always_inline]] void at(double t) {
        const double c = std::cos(alpha * t);
        const double s = std::sin(alpha * t);
        re = c * offRe - s * offIm;
        im = c * offIm + s * offRe;
    }
    [[gnu::always_inline]] void step() {
        const Lanes r = re * stepRe - im * stepIm;
        im = re * stepIm + im * stepRe;
        re = r;
    }
};

// The batch folded about its middle, where time is 0: for each time t > 0, in order,
// x(t) + x(-t) and x(t) - x(-t) and each times t, padded with zeros to whole fours. Every
// sum of a line over the batch is a sum over these, half as long: cos is even in t, sin
// odd. An odd count's middle sample, at t = 0, is kept apart.
struct Folded {
    std::vector<double> even, odd, tEven, tOdd;
    double first = 0.5;  // the first time t > 0
    double middle = 0.0; // the sample at t = 0 of an odd count

    void fold(std::span<const double> x) {
        const std::size_t n = x.size();
        const std::size_t times = n / 2;
        const std::size_t padded = (times + kLanes - 1) / kLanes * kLanes;
        for (std::vector<double>* v : {&even, &odd, &tEven, &tOdd}) {
            v->assign(padded, 0.0);
        }
        const std::size_t up = n - times; // x(t) for the first t > 0
        first = n % 2 == 0 ? 0.5 : 1.0;
        middle = n % 2 == 0 ? 0.0 : x[times];
        for (std::size_t j = 0; j < times; ++j) {
            const double t = first + static_cast<double>(j);
            const double after = x[up + j];
            const double before = x[times - 1 - j];
            even[j] = after + before;
            odd[j] = after - before;
            tEven[j] = t * even[j];
            tOdd[j] = t * odd[j];
        }
    }
};

// The four sums of L lines over the folded batch: sum x cos, sum x sin, sum x t cos,
// sum x t sin.
template <std::size_t L>
[[gnu::always_inline]] inline void sumsOfLines(const Folded& f, const double* alphas, double* xc,
                                               double* xs, double* xtc, double* xts) {
    Phase phase[L]{};
    Lanes c[L]{}, s[L]{}, tc[L]{}, ts[L]{};
    for (std::size_t l = 0; l < L; ++l) {
        phase[l].start(alphas[l]);
    }
    const std::size_t padded = f.even.size();
    for (std::size_t j = 0; j < padded; j += kLanes) {
        if (j % kAfresh == 0) {
            for (std::size_t l = 0; l < L; ++l) {
                phase[l].at(f.first + static_cast<double>(j));
            }
        }
        Lanes even, odd, tEven, tOdd;
        load(even, &f.even[j]);
        load(odd, &f.odd[j]);
        load(tEven, &f.tEven[j]);
        load(tOdd, &f.tOdd[j]);
        for (std::size_t l = 0; l < L; ++l) {
            c[l] += even * phase[l].re;
            s[l] += odd * phase[l].im;
            tc[l] += tOdd * phase[l].re;
            ts[l] += tEven * phase[l].im;
            phase[l].step();
        }
    }
    for (std::size_t l = 0; l < L; ++l) {
        xc[l] = sumOf(c[l]) + f.middle;
        xs[l] = sumOf(s[l]);
        xtc[l] = sumOf(tc[l]);
        xts[l] = sumOf(ts[l]);
    }
}

// The four sums of every line over the batch.
[[gnu::target_clones("avx2", "default")]] void lineSums(std::span<const double> x,
                                                        std::span<const double> alphas, double* xc,
                                                        double* xs, double* xtc, double* xts) {
    thread_local Folded folded;
    folded.fold(x);
    std::size_t i = 0;
    for (; i + 2 <= alphas.size(); i += 2) {
        sumsOfLines<2>(folded, &alphas[i], &xc[i], &xs[i], &xtc[i], &xts[i]);
    }
    if (i < alphas.size()) {
        sumsOfLines<1>(folded, &alphas[i], &xc[i], &xs[i], &xtc[i], &xts[i]);
    }
}

// Takes L lines of levels a (cos) and b (sin) away from r, the times t > 0 and -t at once:
// a cos(a t) + b sin(a t) at t, a cos(a t) - b sin(a t) at -t.
template <std::size_t L>
[[gnu::always_inline]] inline void takeAway(const double* alphas, const double* a, const double* b,
                                            std::span<double> r) {
    const std::size_t n = r.size();
    const std::size_t times = n / 2;
    const std::size_t up = n - times;
    const double first = n % 2 == 0 ? 0.5 : 1.0;
    const std::size_t whole = times - times % kLanes;
    Phase phase[L]{};
    for (std::size_t l = 0; l < L; ++l) {
        phase[l].start(alphas[l]);
    }
    for (std::size_t j = 0; j < whole; j += kLanes) {
        if (j % kAfresh == 0) {
            for (std::size_t l = 0; l < L; ++l) {
                phase[l].at(first + static_cast<double>(j));
            }
        }
        Lanes even{}, odd{};
        for (std::size_t l = 0; l < L; ++l) {
            even += a[l] * phase[l].re;
            odd += b[l] * phase[l].im;
            phase[l].step();
        }
        Lanes after, before;
        load(after, &r[up + j]);
        store(&r[up + j], after - (even + odd));
        // -t for the four times lies in falling order below the middle
        load(before, &r[times - kLanes - j]);
        const Lanes falling = even - odd;
        store(&r[times - kLanes - j],
              before - __builtin_shufflevector(falling, falling, 3, 2, 1, 0));
    }
    for (std::size_t j = whole; j < times; ++j) {
        const double t = first + static_cast<double>(j);
        for (std::size_t l = 0; l < L; ++l) {
            const double even = a[l] * std::cos(alphas[l] * t);
            const double odd = b[l] * std::sin(alphas[l] * t);
            r[up + j] -= even + odd;
            r[times - 1 - j] -= even - odd;
        }
    }
    if (n % 2 == 1) {
        for (std::size_t l = 0; l < L; ++l) {
            r[times] -= a[l]; // at t = 0
        }
    }
}

// Takes away from r the lines of levels a (cos) and b (sin).
[[gnu::target_clones("avx2", "default")]] void
takeLines(std::span<const double> alphas, const double* a, const double* b, std::span<double> r) {
    std::size_t i = 0;
    for (; i + 2 <= alphas.size(); i += 2) {
        takeAway<2>(&alphas[i], &a[i], &b[i], r);
    }
    if (i < alphas.size()) {
        takeAway<1>(&alphas[i], &a[i], &b[i], r);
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
    std::vector<HalfTurns> turns(m);
    for (std::size_t i = 0; i < m; ++i) {
        turns[i] = halfTurnsOf(alpha(lines_[i]), n);
        single_[i] = sineSums(alpha(lines_[i]), turns[i], n);
    }
    for (std::size_t i = 0; i < m; ++i) {
        for (std::size_t j = i; j < m; ++j) {
            plus_[i * m + j] = sineSums(alpha(lines_[i]) + alpha(lines_[j]),
                                        halfTurnsOf(turns[i], turns[j], false), n);
            minus_[i * m + j] = i == j ? atZero
                                       : sineSums(alpha(lines_[i]) - alpha(lines_[j]),
                                                  halfTurnsOf(turns[i], turns[j], true), n);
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
    lineSums(x_, alphas, xc_.data(), xs_.data(), xtc_.data(), xts_.data());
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

std::optional<SymmetricSystem> LineFit::linearSolve() {
    const std::size_t m = lines_.size();
    const std::size_t p = 1 + 2 * m;
    auto system = SymmetricSystem::factor(gram(false), static_cast<int>(p));
    if (!system) {
        return std::nullopt;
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
    return system;
}

bool LineFit::run(int mostPasses, double settleBins) {
    const std::size_t m = lines_.size();
    const std::size_t f = families_.size();
    const std::size_t p = 1 + 2 * m + f;
    const double n = static_cast<double>(x_.size());
    const double binOmega = kTwoPi / n;
    for (int pass = 0; pass < mostPasses; ++pass) {
        sums();
        const auto levels = linearSolve();
        if (!levels) {
            return false;
        }
        // The levels are the best at these frequencies, so the residual is orthogonal
        // to their columns: only the frequencies' rows carry a right-hand side. The levels'
        // block is factored already.
        const std::vector<double> g = gram(true);
        auto system = SymmetricSystem::extend(*levels, g, static_cast<int>(p));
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
            // The frequency's own variance: its entry of the inverse's diagonal (the whole
            // inverse is made once, for the fit that is kept).
            const double own = std::sqrt(noise * system->inverseAt(static_cast<int>(d)));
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
    takeLines(alphas, a.data(), b.data(), r);
    return r;
}

std::optional<LineFit::LoneStep> LineFit::loneStep(std::size_t family, std::size_t j) const {
    const std::size_t m = lines_.size();
    std::size_t i = 0;
    for (std::size_t seen = 0; i < m; ++i) {
        if (lines_[i].family == family && seen++ == j) {
            break;
        }
    }
    if (i == m || single_.size() != m) {
        return std::nullopt;
    }
    const Line& l = lines_[i];
    const double nn = static_cast<double>(x_.size());
    // What the fit leaves, r = x - dc - (every line), against t cos and t sin at the
    // line's frequency: the samples' sums less the model's, in closed form (the products
    // of two lines reduce to T at the sum and difference of their frequencies; every odd
    // sum vanishes).
    double leftTc = xtc_[i];
    double leftTs = xts_[i] - dc_ * single_[i].t;
    for (std::size_t k = 0; k < m; ++k) {
        const double tPlus = plus_[i * m + k].t;
        const double tMinus = minus_[i * m + k].t; // at alpha_i - alpha_k
        leftTc -= lines_[k].b * 0.5 * (tPlus - tMinus);
        leftTs -= lines_[k].a * 0.5 * (tPlus + tMinus);
    }
    // r is orthogonal to DC and the line's own columns, so at the present frequency the
    // lone fit's levels are the line's own, and only the frequency's row carries a
    // right-hand side: sum r t (b cos - a sin).
    const SineSums& at = single_[i];
    const SineSums& twice = plus_[i * m + i];
    const double u0 = nn * (nn * nn - 1.0) / 12.0;
    constexpr int p = 4; // DC, cos, sin, frequency
    std::vector<double> g(p * p, 0.0);
    const auto set = [&](int r, int c, double v) {
        g[static_cast<std::size_t>(r * p + c)] = v;
        g[static_cast<std::size_t>(c * p + r)] = v;
    };
    set(0, 0, nn);
    set(0, 1, at.s);
    set(1, 1, 0.5 * (nn + twice.s));
    set(2, 2, 0.5 * (nn - twice.s));
    set(0, 3, -l.a * at.t);
    set(1, 3, -l.a * 0.5 * twice.t);
    set(2, 3, l.b * 0.5 * twice.t);
    set(3, 3, l.b * l.b * 0.5 * (u0 + twice.u) + l.a * l.a * 0.5 * (u0 - twice.u));
    const auto system = SymmetricSystem::factor(g, p);
    if (!system) {
        return std::nullopt;
    }
    const std::vector<double> step = system->solve({0.0, 0.0, 0.0, l.b * leftTc - l.a * leftTs});
    const double largest = kLargestStepBins * kTwoPi / nn;
    return LoneStep{alpha(l) + std::clamp(step[3], -largest, largest), system->inverseAt(3)};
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
