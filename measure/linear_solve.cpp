#include "measure/linear_solve.h"

#include <cmath>

namespace zentrova::measure {

std::optional<SymmetricSystem> SymmetricSystem::factor(const std::vector<double>& g, int p) {
    std::vector<double> scale(static_cast<std::size_t>(p));
    for (int i = 0; i < p; ++i) {
        const double d = g[static_cast<std::size_t>(i * p + i)];
        if (!(d > 0.0) || !std::isfinite(d)) {
            return std::nullopt;
        }
        scale[static_cast<std::size_t>(i)] = 1.0 / std::sqrt(d);
    }
    std::vector<double> u(static_cast<std::size_t>(p * p), 0.0);
    for (int i = 0; i < p; ++i) {
        for (int j = i; j < p; ++j) {
            u[static_cast<std::size_t>(i * p + j)] = g[static_cast<std::size_t>(i * p + j)] *
                                                     scale[static_cast<std::size_t>(i)] *
                                                     scale[static_cast<std::size_t>(j)];
        }
    }
    for (int i = 0; i < p; ++i) {
        double d = u[static_cast<std::size_t>(i * p + i)];
        for (int k = 0; k < i; ++k) {
            d -= u[static_cast<std::size_t>(k * p + i)] * u[static_cast<std::size_t>(k * p + i)];
        }
        // A pivot this small means two columns are the same to twelve digits.
        if (!(d > 1e-12)) {
            return std::nullopt;
        }
        const double root = std::sqrt(d);
        u[static_cast<std::size_t>(i * p + i)] = root;
        for (int j = i + 1; j < p; ++j) {
            double s = u[static_cast<std::size_t>(i * p + j)];
            for (int k = 0; k < i; ++k) {
                s -=
                    u[static_cast<std::size_t>(k * p + i)] * u[static_cast<std::size_t>(k * p + j)];
            }
            u[static_cast<std::size_t>(i * p + j)] = s / root;
        }
    }
    return SymmetricSystem(std::move(u), std::move(scale), p);
}

std::vector<double> SymmetricSystem::solve(std::vector<double> h) const {
    const int p = p_;
    const auto at = [&](int r, int c) { return u_[static_cast<std::size_t>(r * p + c)]; };
    for (int i = 0; i < p; ++i) {
        h[static_cast<std::size_t>(i)] *= scale_[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < p; ++i) { // u^T y = h
        double s = h[static_cast<std::size_t>(i)];
        for (int k = 0; k < i; ++k) {
            s -= at(k, i) * h[static_cast<std::size_t>(k)];
        }
        h[static_cast<std::size_t>(i)] = s / at(i, i);
    }
    for (int i = p - 1; i >= 0; --i) { // u x = y
        double s = h[static_cast<std::size_t>(i)];
        for (int k = i + 1; k < p; ++k) {
            s -= at(i, k) * h[static_cast<std::size_t>(k)];
        }
        h[static_cast<std::size_t>(i)] = s / at(i, i);
    }
    for (int i = 0; i < p; ++i) {
        h[static_cast<std::size_t>(i)] *= scale_[static_cast<std::size_t>(i)];
    }
    return h;
}

std::vector<double> SymmetricSystem::inverse() const {
    const auto p = static_cast<std::size_t>(p_);
    std::vector<double> out(p * p);
    for (std::size_t c = 0; c < p; ++c) {
        std::vector<double> e(p, 0.0);
        e[c] = 1.0;
        const std::vector<double> column = solve(std::move(e));
        for (std::size_t r = 0; r < p; ++r) {
            out[r * p + c] = column[r];
        }
    }
    return out;
}

} // namespace zentrova::measure
