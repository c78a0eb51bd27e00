#include "measure/sine_sums.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace zentrova::measure {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Summed sample by sample, pairing t and -t (the sums are even in t).
SineSums summed(double w, int n) {
    SineSums out;
    const std::complex<double> step = std::polar(1.0, w);
    std::complex<double> z = std::polar(1.0, w * 0.5); // t = 1/2
    for (int j = 0; j < n / 2; ++j) {
        const double t = j + 0.5;
        if (j % 32 == 0) {
            z = std::polar(1.0, w * t);
        }
        out.s += 2.0 * z.real();
        out.t += 2.0 * t * z.imag();
        out.u += 2.0 * t * t * z.real();
        z *= step;
    }
    return out;
}

} // namespace

HalfTurns halfTurnsOf(double w, int n) {
    return {std::polar(1.0, w / 2.0), std::polar(1.0, static_cast<double>(n) * w / 2.0)};
}

HalfTurns halfTurnsOf(const HalfTurns& a, const HalfTurns& b, bool difference) {
    if (difference) {
        return {a.half * std::conj(b.half), a.halfN * std::conj(b.halfN)};
    }
    return {a.half * b.half, a.halfN * b.halfN};
}

SineSums sineSums(double w, int n) {
    return sineSums(w, halfTurnsOf(w, n), n);
}

SineSums sineSums(double w, const HalfTurns& turns, int n) {
    const double nearest = std::round(w / kTwoPi);
    const double rest = w - nearest * kTwoPi;
    // Within a few bins of a multiple of 2 pi the closed forms lose their digits.
    if (std::abs(rest) < kTwoPi * 4.0 / n) {
        return summed(w, n);
    }
    const double nn = n;
    const double g = turns.halfN.imag();
    const double gp = nn / 2.0 * turns.halfN.real();
    const double h = turns.half.imag();
    const double hp = 0.5 * turns.half.real();
    const double s = g / h;
    const double ds = (gp * h - g * hp) / (h * h);
    // S'' = S (1 - N^2) / 4 - 2 h' S' / h, from g'' = -(N/2)^2 g and h'' = -h / 4.
    const double dds = s * (1.0 - nn * nn) / 4.0 - 2.0 * hp * ds / h;
    return {s, -ds, -dds};
}

} // namespace zentrova::measure
