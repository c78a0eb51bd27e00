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

// The four sums of every line in one pass, the lines' turning kept side by side so
// that the inner loop runs over them together.
void LineFit::sums() {
    const std::size_t m = lines_.size();
    xc_.assign(m, 0.0);
    xs_.assign(m, 0.0);
    xtc_.assign(m, 0.0);
    xts_.assign(m, 0.0);
    std::vector<double> re(m), im(m), stepRe(m), stepIm(m);
    for (std::size_t i = 0; i < m; ++i) {
        stepRe[i] = std::cos(alpha(lines_[i]));
        stepIm[i] = std::sin(alpha(lines_[i]));
    }
    const std::size_t n = x_.size();
    const double middle = (static_cast<double>(n) - 1.0) / 2.0;
    for (std::size_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) - middle;
        if (k % 64 == 0) { // set afresh so that rounding does not build up
            for (std::size_t i = 0; i < m; ++i) {
                re[i] = std::cos(alpha(lines_[i]) * t);
                im[i] = std::sin(alpha(lines_[i]) * t);
            }
        }
        const double v = x_[k];
        const double vt = v * t;
        for (std::size_t i = 0; i < m; ++i) {
            xc_[i] += v * re[i];
            xs_[i] += v * im[i];
            xtc_[i] += vt * re[i];
            xts_[i] += vt * im[i];
            const double r = re[i] * stepRe[i] - im[i] * stepIm[i];
            im[i] = re[i] * stepIm[i] + im[i] * stepRe[i];
            re[i] = r;
        }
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
    // The sums at every line's frequency, and at each pair's sum and difference.
    std::vector<SineSums> single(m), plus(m * m), minus(m * m);
    const double nn = n;
    const SineSums atZero{nn, 0.0, nn * (nn * nn - 1.0) / 12.0};
    for (std::size_t i = 0; i < m; ++i) {
        single[i] = sineSums(alpha(lines_[i]), n);
        for (std::size_t j = i; j < m; ++j) {
            plus[i * m + j] = sineSums(alpha(lines_[i]) + alpha(lines_[j]), n);
            minus[i * m + j] = i == j ? atZero : sineSums(alpha(lines_[i]) - alpha(lines_[j]), n);
            plus[j * m + i] = plus[i * m + j];
            minus[j * m + i] = {minus[i * m + j].s, -minus[i * m + j].t, minus[i * m + j].u};
        }
    }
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
        inverse_ = system->inverse();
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
            const double own = std::sqrt(noise * inverse_[d * p + d]);
            settled = settled && (s < settleBins * binOmega || s < kNegligible * own);
        }
        // Settled, or out of passes: the levels are the best at the frequencies kept.
        if (settled || pass + 1 == mostPasses) {
            return true;
        }
        for (std::size_t fam = 0; fam < f; ++fam) {
            families_[fam].omega += std::clamp(step[1 + 2 * m + fam], -kLargestStepBins * binOmega,
                                               kLargestStepBins * binOmega);
        }
    }
    return true;
}

std::vector<double> LineFit::residual() const {
    const std::size_t m = lines_.size();
    const std::size_t n = x_.size();
    std::vector<double> r(n);
    std::vector<double> re(m), im(m), stepRe(m), stepIm(m);
    for (std::size_t i = 0; i < m; ++i) {
        stepRe[i] = std::cos(alpha(lines_[i]));
        stepIm[i] = std::sin(alpha(lines_[i]));
    }
    const double middle = (static_cast<double>(n) - 1.0) / 2.0;
    for (std::size_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) - middle;
        if (k % 64 == 0) {
            for (std::size_t i = 0; i < m; ++i) {
                re[i] = std::cos(alpha(lines_[i]) * t);
                im[i] = std::sin(alpha(lines_[i]) * t);
            }
        }
        double model = dc_;
        for (std::size_t i = 0; i < m; ++i) {
            model += lines_[i].a * re[i] + lines_[i].b * im[i];
            const double rr = re[i] * stepRe[i] - im[i] * stepIm[i];
            im[i] = re[i] * stepIm[i] + im[i] * stepRe[i];
            re[i] = rr;
        }
        r[k] = x_[k] - model;
    }
    return r;
}

void LineFit::addLine(std::size_t family, std::size_t j, std::vector<double>& x) const {
    std::size_t seen = 0;
    for (const Line& l : lines_) {
        if (l.family != family || seen++ != j) {
            continue;
        }
        const double middle = (static_cast<double>(x.size()) - 1.0) / 2.0;
        for (std::size_t k = 0; k < x.size(); ++k) {
            const double angle = alpha(l) * (static_cast<double>(k) - middle);
            x[k] += l.a * std::cos(angle) + l.b * std::sin(angle);
        }
        return;
    }
}

double LineFit::amplitudeVariance(std::size_t family, std::size_t j) const {
    const std::size_t p = 1 + 2 * lines_.size() + families_.size();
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
    if (inverse_.size() != p * p) {
        return 0.0;
    }
    const std::size_t d = 1 + 2 * lines_.size() + family;
    return inverse_[d * p + d];
}

double LineFit::dcVariance() const {
    const std::size_t p = 1 + 2 * lines_.size() + families_.size();
    return inverse_.size() == p * p ? inverse_[0] : 1.0 / static_cast<double>(x_.size());
}

} // namespace zentrova::measure
