#pragma once
// The true levels of a batch's lines, for every dB figure a user reads off the spectrum
// (the readout's level, Mark peak, the markers' difference, peak hold): the amplitude of
// the line on or beside a bin, from a Hann-windowed spectrum and corrected for where the
// line falls between bins. The plotted magnitude (|Re| + |Im| at one bin) over-reads a
// line by up to 3 dB with its phase and under-reads it between bins; this does neither.
//
// Example:
//     const LineLevels levels(samples, state::SampleScale::eightBit());
//     const double dbfs = levels.dbfsNear(226); // bins counted from 0 at DC

#include <complex>
#include <optional>
#include <span>
#include <vector>

#include "state/sample_scale.h"

namespace zentrova::measure {

class LineLevels {
public:
    LineLevels() = default;
    LineLevels(std::span<const double> samples, const state::SampleScale& scale);

    bool empty() const { return spectrum_.empty(); }
    int half() const { return static_cast<int>(spectrum_.size()) - 1; }
    // The bin (from 0 at DC) of the strongest line among bins `bin`-1 .. `bin`+1, and its
    // peak amplitude in the samples' units; a line is looked for from bin 1 to one below
    // half the rate.
    int lineBinNear(int bin) const;
    double amplitudeNear(int bin) const;
    // The same as a level against the source's full scale; nullopt where there is no
    // level (a flat batch).
    std::optional<double> dbfsNear(int bin) const;
    // The strongest line among bins [from, to], by its true level.
    int strongestBin(int from, int to) const;

private:
    std::vector<std::complex<double>> spectrum_;
    std::vector<double> powers_;
    state::SampleScale scale_;
};

} // namespace zentrova::measure
