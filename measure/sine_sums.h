#pragma once
// The sums over a batch's sample times t = -(N-1)/2 .. (N-1)/2 that the normal
// equations of a fit of sinusoids are made of, in closed form:
//     S(w) = sum cos(w t),  T(w) = sum t sin(w t),  U(w) = sum t^2 cos(w t).
// With time counted from the middle of the batch every sum of an odd function vanishes,
// and the products of two sinusoids reduce to these three at the sum and the
// difference of their frequencies. Near a multiple of 2 pi, where the closed forms
// cancel, they are summed sample by sample.

#include <complex>

namespace zentrova::measure {

struct SineSums {
    double s = 0.0;
    double t = 0.0;
    double u = 0.0;
};

// The turns the closed forms are made of: e^(i w/2) and e^(i n w/2).
struct HalfTurns {
    std::complex<double> half;
    std::complex<double> halfN;
};
HalfTurns halfTurnsOf(double w, int n);
// The turns at the sum of two frequencies (`difference` false) or at their difference, from
// each one's own: a product of turns rather than a sine and cosine anew.
HalfTurns halfTurnsOf(const HalfTurns& a, const HalfTurns& b, bool difference);

// The sums at angular frequency w (radians per sample) over n samples.
SineSums sineSums(double w, int n);
// The same, with w's turns known.
SineSums sineSums(double w, const HalfTurns& turns, int n);

} // namespace zentrova::measure
