#include "dsp/hann_transform.h"

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>

#include "dsp/lanes.h"

namespace zentrova::dsp {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

bool isPowerOfTwo(int n) {
    return n >= 4 && (n & (n - 1)) == 0;
}

// The radix-2 stages over re/im (n points, in bit-reversed order): the first two, whose
// turns are 1 and -i, without products; every later one four butterflies at a time.
[[gnu::target_clones("avx2", "default")]] void stages(double* re, double* im, std::size_t n,
                                                      const double* turnRe, const double* turnIm) {
    for (std::size_t i = 0; i + 1 < n; i += 2) {
        const double ar = re[i], ai = im[i];
        re[i] = ar + re[i + 1];
        im[i] = ai + im[i + 1];
        re[i + 1] = ar - re[i + 1];
        im[i + 1] = ai - im[i + 1];
    }
    if (n >= 4) {
        for (std::size_t i = 0; i < n; i += 4) {
            const double r0 = re[i], i0 = im[i], r1 = re[i + 1], i1 = im[i + 1];
            const double r2 = re[i + 2], i2 = im[i + 2], r3 = re[i + 3], i3 = im[i + 3];
            re[i] = r0 + r2;
            im[i] = i0 + i2;
            re[i + 2] = r0 - r2;
            im[i + 2] = i0 - i2;
            // -i times the fourth
            re[i + 1] = r1 + i3;
            im[i + 1] = i1 - r3;
            re[i + 3] = r1 - i3;
            im[i + 3] = i1 + r3;
        }
    }
    std::size_t table = 0;
    for (std::size_t half = 4; half < n; half *= 2) {
        for (std::size_t start = 0; start < n; start += 2 * half) {
            double* ar = re + start;
            double* ai = im + start;
            double* br = ar + half;
            double* bi = ai + half;
            for (std::size_t j = 0; j < half; j += 4) {
                Lanes wr, wi, xr, xi, yr, yi;
                load(wr, turnRe + table + j);
                load(wi, turnIm + table + j);
                load(xr, ar + j);
                load(xi, ai + j);
                load(yr, br + j);
                load(yi, bi + j);
                const Lanes tr = wr * yr - wi * yi;
                const Lanes ti = wr * yi + wi * yr;
                store(ar + j, xr + tr);
                store(ai + j, xi + ti);
                store(br + j, xr - tr);
                store(bi + j, xi - ti);
            }
        }
        table += half;
    }
}

} // namespace

HannTransform::HannTransform(int points) : points_(points) {
    if (!isPowerOfTwo(points)) {
        throw std::invalid_argument("a transform needs a power of two from 4 samples, not " +
                                    std::to_string(points));
    }
    const auto n = static_cast<std::size_t>(points);
    const std::size_t h = n / 2;
    window_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        window_[i] = 0.5 - 0.5 * std::cos(kTwoPi * static_cast<double>(i) / points);
    }
    int bits = 0;
    while ((std::size_t{1} << bits) < h) {
        ++bits;
    }
    reversed_.resize(h);
    for (std::size_t i = 0; i < h; ++i) {
        std::size_t r = 0;
        for (int b = 0; b < bits; ++b) {
            r |= ((i >> b) & 1U) << (bits - 1 - b);
        }
        reversed_[i] = static_cast<int>(r);
    }
    // The stages from butterflies 4 apart: e^(-i 2 pi j / (2 half)), j < half.
    for (std::size_t half = 4; half < h; half *= 2) {
        for (std::size_t j = 0; j < half; ++j) {
            const double angle = -kTwoPi * static_cast<double>(j) / static_cast<double>(2 * half);
            turnRe_.push_back(std::cos(angle));
            turnIm_.push_back(std::sin(angle));
        }
    }
    for (std::size_t k = 0; k <= h; ++k) {
        split_.push_back(std::polar(1.0, -kTwoPi * static_cast<double>(k) / points));
    }
    re_.resize(h);
    im_.resize(h);
}

void HannTransform::run(const double* x, double offset, std::complex<double>* out) {
    const auto n = static_cast<std::size_t>(points_);
    const std::size_t h = n / 2;
    const auto windowed = [&](std::size_t i) {
        const double v = x[i];
        return std::isfinite(v) ? (v - offset) * window_[i] : 0.0;
    };
    for (std::size_t m = 0; m < h; ++m) {
        const auto at = static_cast<std::size_t>(reversed_[m]);
        re_[at] = windowed(2 * m);
        im_[at] = windowed(2 * m + 1);
    }
    stages(re_.data(), im_.data(), h, turnRe_.data(), turnIm_.data());
    // Z(k) = E(k) + i O(k), with E and O the transforms of the even and odd samples:
    // X(k) = E(k) + e^(-i 2 pi k / N) O(k).
    for (std::size_t k = 0; k <= h; ++k) {
        const std::size_t a = k == h ? 0 : k;
        const std::size_t b = k == 0 ? 0 : h - k;
        const double evenRe = 0.5 * (re_[a] + re_[b]);
        const double evenIm = 0.5 * (im_[a] - im_[b]);
        const double oddRe = 0.5 * (im_[a] + im_[b]);
        const double oddIm = -0.5 * (re_[a] - re_[b]);
        const double wr = split_[k].real();
        const double wi = split_[k].imag();
        out[k] = {evenRe + wr * oddRe - wi * oddIm, evenIm + wr * oddIm + wi * oddRe};
    }
}

HannTransform& hannTransformOf(int points) {
    thread_local std::map<int, std::unique_ptr<HannTransform>> made;
    std::unique_ptr<HannTransform>& t = made[points];
    if (!t) {
        t = std::make_unique<HannTransform>(points);
    }
    return *t;
}

} // namespace zentrova::dsp
