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
    // Factors g of p x p whose leading block is the one `leading` factored: only the rows
    // and columns past it are worked out.
    static std::optional<SymmetricSystem> extend(const SymmetricSystem& leading,
                                                 const std::vector<double>& g, int p);

    std::vector<double> solve(std::vector<double> h) const;
    // The whole inverse, row-major.
    std::vector<double> inverse() const;
    // One entry of the inverse's diagonal: cheap for the last rows.
    double inverseAt(int d) const;

private:
    // u^T y = h in place, for an h whose entries before `from` are 0.
    void forward(std::vector<double>& h, std::size_t from) const;

    SymmetricSystem(std::vector<double> u, std::vector<double> scale,
                    std::vector<double> reciprocal, int p)
        : u_(std::move(u)), scale_(std::move(scale)), reciprocal_(std::move(reciprocal)), p_(p) {}

    std::vector<double> u_;          // the upper factor of the scaled g: g' = u^T u
    std::vector<double> scale_;      // 1 / sqrt(g(i, i))
    std::vector<double> reciprocal_; // 1 / u(i, i)
    int p_;
};

} // namespace zentrova::measure
