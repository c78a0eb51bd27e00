#include "measure/linear_solve.h"

#include <algorithm>
#include <cmath>

namespace zentrova::measure {
namespace {

// below[l] -= r row[l] for l in [from, to): two different rows of a matrix.
inline void takeOut(double* __restrict below, const double* __restrict row, double r,
                    std::size_t from, std::size_t to) {
    for (std::size_t l = from; l < to; ++l) {
        below[l] -= r * row[l];
    }
}

} // namespace

std::optional<SymmetricSystem> SymmetricSystem::factor(const std::vector<double>& g, int p) {
    return extend(SymmetricSystem({}, {}, {}, 0), g, p);
}

std::optional<SymmetricSystem> SymmetricSystem::extend(const SymmetricSystem& leading,
                                                       const std::vector<double>& g, int p) {
    const auto n = static_cast<std::size_t>(p);
    const auto n0 = static_cast<std::size_t>(leading.p_);
    std::vector<double> scale(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double d = g[i * n + i];
        if (i < n0) {
            scale[i] = leading.scale_[i];
        } else if (!(d > 0.0) || !std::isfinite(d)) {
            return std::nullopt;
        } else {
            scale[i] = 1.0 / std::sqrt(d);
        }
    }
    std::vector<double> u(n * n, 0.0);
    std::vector<double> reciprocal(n);
    for (std::size_t i = 0; i < n0; ++i) {
        for (std::size_t j = i; j < n0; ++j) {
            u[i * n + j] = leading.u_[i * n0 + j];
        }
        reciprocal[i] = leading.reciprocal_[i];
    }
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = std::max(i, n0); j < n; ++j) {
            u[i * n + j] = g[i * n + j] * scale[i] * scale[j];
        }
    }
    // Row by row: each row, once divided by its pivot's root, is taken out of the rows
    // below it (their parts right of the diagonal). The leading block's rows are known:
    // only their parts past the block are divided and taken out.
    for (std::size_t i = 0; i < n; ++i) {
        double* row = &u[i * n];
        if (i >= n0) {
            const double d = row[i];
            // A pivot this small means two columns are the same to twelve digits.
            if (!(d > 1e-12)) {
                return std::nullopt;
            }
            row[i] = std::sqrt(d);
            reciprocal[i] = 1.0 / row[i];
        }
        for (std::size_t j = std::max(i + 1, n0); j < n; ++j) {
            row[j] *= reciprocal[i];
        }
        for (std::size_t j = i + 1; j < n; ++j) {
            takeOut(&u[j * n], row, row[j], std::max(j, n0), n);
        }
    }
    return SymmetricSystem(std::move(u), std::move(scale), std::move(reciprocal), p);
}

void SymmetricSystem::forward(std::vector<double>& h, std::size_t from) const {
    // A column of u^T (a row of u) at a time, taken out of what is below it.
    const auto n = static_cast<std::size_t>(p_);
    for (std::size_t i = from; i < n; ++i) {
        h[i] *= reciprocal_[i];
        takeOut(&h[0], &u_[i * n], h[i], i + 1, n);
    }
}

std::vector<double> SymmetricSystem::solve(std::vector<double> h) const {
    const auto n = static_cast<std::size_t>(p_);
    for (std::size_t i = 0; i < n; ++i) {
        h[i] *= scale_[i];
    }
    forward(h, 0);
    for (std::size_t i = n; i-- > 0;) { // u x = y
        const double* row = &u_[i * n];
        double s = h[i];
        for (std::size_t k = i + 1; k < n; ++k) {
            s -= row[k] * h[k];
        }
        h[i] = s * reciprocal_[i];
    }
    for (std::size_t i = 0; i < n; ++i) {
        h[i] *= scale_[i];
    }
    return h;
}

double SymmetricSystem::inverseAt(int d) const {
    // g^-1 = S u^-1 u^-T S: its diagonal entry d is scale(d)^2 |y|^2 with u^T y = e_d,
    // whose entries above d are 0.
    const auto n = static_cast<std::size_t>(p_);
    const auto at = static_cast<std::size_t>(d);
    std::vector<double> y(n, 0.0);
    y[at] = 1.0;
    forward(y, at);
    double sum = 0.0;
    for (std::size_t i = at; i < n; ++i) {
        sum += y[i] * y[i];
    }
    return scale_[at] * scale_[at] * sum;
}

std::vector<double> SymmetricSystem::inverse() const {
    // w = u^-1 (upper triangular), a row at a time from the last: row i of w is
    // (e_i - sum over k > i of u(i, k) w(k, .)) / u(i, i). Then g^-1 = S w w^T S.
    const auto n = static_cast<std::size_t>(p_);
    std::vector<double> w(n * n, 0.0);
    for (std::size_t i = n; i-- > 0;) {
        double* row = &w[i * n];
        row[i] = 1.0;
        const double* ui = &u_[i * n];
        for (std::size_t k = i + 1; k < n; ++k) {
            takeOut(row, &w[k * n], ui[k], k, n);
        }
        for (std::size_t j = i; j < n; ++j) {
            row[j] *= reciprocal_[i];
        }
    }
    std::vector<double> out(n * n);
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = a; b < n; ++b) {
            const double* wa = &w[a * n];
            const double* wb = &w[b * n];
            double s = 0.0;
            for (std::size_t k = b; k < n; ++k) {
                s += wa[k] * wb[k];
            }
            out[a * n + b] = out[b * n + a] = scale_[a] * scale_[b] * s;
        }
    }
    return out;
}

} // namespace zentrova::measure
