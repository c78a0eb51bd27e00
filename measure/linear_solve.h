#pragma once
// Symmetric positive definite systems, as the least-squares fits give them: the
// normal equations G x = h, and the inverse of G, whose diagonal scaled by the noise's
// power is each parameter's variance.

#include <optional>
#include <vector>

namespace zentrova::measure {

// G of p x p, row-major; only its upper triangle is read.
class SymmetricSystem {
public:
    // Factors g (Cholesky, after scaling to a unit diagonal). Empty when g is singular
    // or so near it that the parameters cannot be told apart.
    static std::optional<SymmetricSystem> factor(const std::vector<double>& g, int p);

    std::vector<double> solve(std::vector<double> h) const;
    // The whole inverse, row-major.
    std::vector<double> inverse() const;
    int size() const { return p_; }

private:
    SymmetricSystem(std::vector<double> u, std::vector<double> scale, int p)
        : u_(std::move(u)), scale_(std::move(scale)), p_(p) {}

    std::vector<double> u_;     // the upper factor of the scaled g: g' = u^T u
    std::vector<double> scale_; // 1 / sqrt(g(i, i))
    int p_;
};

} // namespace zentrova::measure
