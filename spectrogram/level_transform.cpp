#include "spectrogram/level_transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace zentrova::spectrogram {

namespace {
using Complex = std::complex<double>;

bool isPowerOfTwo(int n) {
    return n >= 4 && (n & (n - 1)) == 0;
}
} // namespace

LevelTransform::LevelTransform(int points) : points_(points) {
    if (!isPowerOfTwo(points)) {
        throw std::invalid_argument("a spectrogram row needs a power of two from 4 samples, not " +
                                    std::to_string(points));
    }
    const int half = points / 2;
    const double tau = 2.0 * std::numbers::pi;
    window_.resize(static_cast<std::size_t>(points));
    for (int n = 0; n < points; ++n) {
        window_[static_cast<std::size_t>(n)] = 0.5 - 0.5 * std::cos(tau * n / points);
    }
    int bits = 0;
    while ((1 << bits) < half) {
        ++bits;
    }
    reversed_.resize(static_cast<std::size_t>(half));
    for (int i = 0; i < half; ++i) {
        int r = 0;
        for (int b = 0; b < bits; ++b) {
            r |= ((i >> b) & 1) << (bits - 1 - b);
        }
        reversed_[static_cast<std::size_t>(i)] = r;
    }
    for (int j = 0; j < std::max(1, half / 2); ++j) {
        twiddles_.push_back(std::polar(1.0, -tau * j / half));
    }
    for (int k = 0; k <= half; ++k) {
        split_.push_back(std::polar(1.0, -tau * k / points));
    }
    work_.resize(static_cast<std::size_t>(half));
}

// An iterative radix-2 transform of the packed half-length sequence.
void LevelTransform::halfTransform() {
    const int n = points_ / 2;
    for (int size = 2; size <= n; size *= 2) {
        const int stride = n / size;
        const int halfSize = size / 2;
        for (int start = 0; start < n; start += size) {
            Complex* a = work_.data() + start;
            for (int j = 0; j < halfSize; ++j) {
                const Complex t = twiddles_[static_cast<std::size_t>(j * stride)] * a[j + halfSize];
                a[j + halfSize] = a[j] - t;
                a[j] += t;
            }
        }
    }
}

void LevelTransform::levels(const double* samples, const state::SampleScale& scale, float* db) {
    const int half = points_ / 2;
    // Even samples as real parts, odd ones as imaginary parts, in bit-reversed order.
    const auto windowed = [&](int i) {
        const double v = samples[i];
        return std::isfinite(v) ? (v - scale.midpoint) * window_[static_cast<std::size_t>(i)] : 0.0;
    };
    for (int i = 0; i < half; ++i) {
        work_[static_cast<std::size_t>(reversed_[static_cast<std::size_t>(i)])] =
            Complex(windowed(2 * i), windowed(2 * i + 1));
    }
    halfTransform();
    // A sine of amplitude A at a line's centre gives |X| = A * sum(w) / 2, sum(w) = N/2;
    // the lines at 0 and half the rate hold their whole amplitude.
    const double toFullScale = 4.0 / (points_ * scale.fullScalePeak);
    const double silentPower = std::pow(10.0, kSilentDb / 10.0);
    for (int k = 0; k <= half; ++k) {
        const Complex z = work_[static_cast<std::size_t>(k % half)];
        const Complex w = std::conj(work_[static_cast<std::size_t>((half - k) % half)]);
        const Complex even = 0.5 * (z + w);
        const Complex odd = Complex(0.0, -0.5) * (z - w);
        const double gain = toFullScale * (k == 0 || k == half ? 0.5 : 1.0);
        const double power =
            std::norm(even + split_[static_cast<std::size_t>(k)] * odd) * gain * gain;
        db[k] = static_cast<float>(10.0 * std::log10(std::max(power, silentPower)));
    }
}

} // namespace zentrova::spectrogram
