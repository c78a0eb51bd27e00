/*
 * Turns a batch into a spectrum and its bin powers once, then answers level queries from them.
 * Powers pick the bin; the complex spectrum gives lineAt the amplitude. A refused batch leaves
 * both empty, and queries then return 0, no level or the caller's own bin.
 */
#include "measure/line_level.h"

#include <algorithm>
#include <cmath>

#include "measure/fft.h"
#include "measure/line_search.h"

namespace zentrova::measure {

LineLevels::LineLevels(std::span<const double> samples, const state::SampleScale& scale)
    : scale_(scale) {
    if (samples.size() < 4 || (samples.size() & (samples.size() - 1)) != 0) {
        return;
    }
    double mean = 0.0;
    for (double v : samples) {
        mean += v;
    }
    mean /= static_cast<double>(samples.size());
    spectrum_ = hannSpectrum(samples, mean);
    powers_ = binPowers(spectrum_);
}

int LineLevels::lineBinNear(int bin) const {
    const int last = half() - 1;
    // With no spectrum half() is -1, and std::clamp must not get a lower bound above its upper
    // one.
    if (last < 1) {
        return 0;
    }
    const int lo = std::clamp(bin - 1, 1, last);
    const int hi = std::clamp(bin + 1, 1, last);
    // Starting from the asked bin lets it win ties; bin 0 becomes 1.
    int best = std::clamp(bin, lo, hi);
    for (int k = lo; k <= hi; ++k) {
        if (powers_[static_cast<std::size_t>(k)] > powers_[static_cast<std::size_t>(best)]) {
            best = k;
        }
    }
    return best;
}

double LineLevels::amplitudeNear(int bin) const {
    if (empty()) {
        return 0.0;
    }
    return lineAt(spectrum_, static_cast<std::size_t>(lineBinNear(bin))).amplitude;
}

std::optional<double> LineLevels::dbfsNear(int bin) const {
    const double a = amplitudeNear(bin);
    // Written negated so that NaN is turned away along with zero.
    if (!(a > 0.0)) {
        return std::nullopt;
    }
    return 20.0 * std::log10(a / scale_.fullScalePeak);
}

int LineLevels::strongestBin(int from, int to) const {
    if (empty()) {
        return from;
    }
    // Keeps k - 1 and k + 1 inside the powers.
    from = std::clamp(from, 1, half() - 1);
    to = std::clamp(to, from, half() - 1);
    // Still the answer when the range holds no local peak.
    int best = from;
    double most = -1.0;
    for (int k = from; k <= to; ++k) {
        // Only local peaks are lines; their levels are compared once interpolated.
        const auto p = powers_[static_cast<std::size_t>(k)];
        if (p < powers_[static_cast<std::size_t>(k - 1)] ||
            p < powers_[static_cast<std::size_t>(k + 1)]) {
            continue;
        }
        // A line midway between bins shows only 0.849 of its amplitude, so raw powers would rank
        // it below a 0.9 line centred on a bin.
        const double a = lineAt(spectrum_, static_cast<std::size_t>(k)).amplitude;
        if (a > most) {
            most = a;
            best = k;
        }
    }
    return best;
}

} // namespace zentrova::measure
