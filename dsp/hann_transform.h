#pragma once
// The Hann-windowed transform of a real batch in double precision, that the measurements
// and the spectrogram read their lines from (the analysis engine keeps its own, in single
// precision, for the plots):
//     X(k) = sum over i of w(i) (x(i) - offset) e^(-i 2 pi k i / N),
//     w(i) = 0.5 - 0.5 cos(2 pi i / N),
// for the bins k = 0 .. N/2. A tone of amplitude A on bin k gives |X(k)| = A N / 4; white
// noise of power p gives bins of mean power p 3N/8.
//
// The batch is transformed as a complex one of half its length (even samples real, odd
// imaginary), taken apart into the real batch's bins: a radix-2 transform four butterflies
// at a time, on tables made once for each length.
//
// Example:
//     HannTransform transform(1024);
//     std::vector<std::complex<double>> bins(transform.bins());
//     transform.run(samples.data(), mean, bins.data());

#include <complex>
#include <vector>

namespace zentrova::dsp {

class HannTransform {
public:
    // `points`: a power of two from 4 (std::invalid_argument otherwise).
    explicit HannTransform(int points);

    int points() const { return points_; }
    // Bins 0 .. points/2.
    int bins() const { return points_ / 2 + 1; }

    // Fills out[0 .. bins()) from x[0 .. points). A sample that is no finite number counts
    // as `offset` (silence).
    void run(const double* x, double offset, std::complex<double>* out);

private:
    int points_;
    std::vector<double> window_;
    std::vector<int> reversed_;               // bit-reversed places of the half-length batch
    std::vector<double> turnRe_, turnIm_;     // each stage's turns, one stage after the other
    std::vector<std::complex<double>> split_; // e^(-i 2 pi k / N), k <= N/2
    std::vector<double> re_, im_;             // the half-length batch being transformed
};

// The transform of `points` kept on this thread, made the first time it is asked for.
HannTransform& hannTransformOf(int points);

} // namespace zentrova::dsp
