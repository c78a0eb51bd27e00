#include "measure/measurement_average.h"

#include <algorithm>
#include <cmath>

namespace zentrova::measure {
namespace {

// A tone that moves further than this (in bins) between batches is another signal.
constexpr double kSameToneBins = 1.0;

// A figure's power ratio and back again. `sign` is +1 for figures given as the ratio
// itself in dB (THD, a level), -1 for those given as its inverse (SNR, SINAD, SFDR);
// `perDecade` is 10 for dB, 10 log10(4) for bits (6.02 dB a bit).
double power(double value, double sign, double perDecade = 10.0) {
    return std::pow(10.0, sign * value / perDecade);
}

double back(double ratio, double sign, double perDecade = 10.0) {
    return sign * perDecade * std::log10(ratio);
}

// The average of one figure over the batches kept.
template <typename Get>
Figure averaged(const std::vector<Measurement>& kept, Get get, double sign, double perDecade = 10.0,
                bool plainMean = false) {
    double sum = 0.0;
    double variance = 0.0;
    bool allHaveU = true;
    Bound bound = Bound::Reading;
    for (const Measurement& m : kept) {
        const Figure& f = get(m);
        if (f.bound == Bound::Unmeasurable) {
            return Figure::unmeasurable();
        }
        sum += plainMean ? f.value : power(f.value, sign, perDecade);
        if (f.bound != Bound::Reading) {
            bound = f.bound;
        }
        if (f.u) {
            variance += *f.u * *f.u;
        } else {
            allHaveU = false;
        }
    }
    const double k = static_cast<double>(kept.size());
    const double value = plainMean ? sum / k : back(sum / k, sign, perDecade);
    if (bound != Bound::Reading) {
        return {value, bound, std::nullopt};
    }
    return {value, Bound::Reading,
            allHaveU ? std::optional<double>(std::sqrt(variance) / k) : std::nullopt};
}

} // namespace

void MeasurementAverage::setLength(int batches) {
    length_ = std::max(batches, 0);
    kept_.clear();
}

void MeasurementAverage::add(const Measurement& m, const std::string& source) {
    if (length_ == 0) {
        kept_.assign(1, m);
        source_ = source;
        return;
    }
    if (!kept_.empty() &&
        (source != source_ || kept_.front().samples != m.samples ||
         std::abs(kept_.front().fundamentalBin.value - m.fundamentalBin.value) > kSameToneBins)) {
        kept_.clear();
    }
    source_ = source;
    if (kept_.size() == static_cast<std::size_t>(length_)) {
        kept_.erase(kept_.begin());
    }
    kept_.push_back(m);
}

std::optional<Measurement> MeasurementAverage::value() const {
    if (kept_.empty()) {
        return std::nullopt;
    }
    if (kept_.size() == 1) {
        return kept_.front();
    }
    Measurement out = kept_.back();
    const auto plain = [&](auto get) { return averaged(kept_, get, 1.0, 10.0, true); };
    out.fundamentalBin =
        plain([](const Measurement& m) -> const Figure& { return m.fundamentalBin; });
    if (out.fundamentalHz) {
        const bool all = std::all_of(kept_.begin(), kept_.end(), [](const Measurement& m) {
            return m.fundamentalHz.has_value();
        });
        if (all) {
            out.fundamentalHz =
                plain([](const Measurement& m) -> const Figure& { return *m.fundamentalHz; });
        } else {
            out.fundamentalHz.reset();
        }
    }
    out.dc = plain([](const Measurement& m) -> const Figure& { return m.dc; });
    // Levels average as powers: 20 log10 of an amplitude is 10 log10 of its square.
    out.fundamentalDbfs = averaged(
        kept_, [](const Measurement& m) -> const Figure& { return m.fundamentalDbfs; }, 1.0);
    out.thdDb = averaged(
        kept_, [](const Measurement& m) -> const Figure& { return m.thdDb; }, 1.0);
    out.thdPercent =
        out.thdDb.measurable()
            ? Figure{100.0 * std::sqrt(power(out.thdDb.value, 1.0)), out.thdDb.bound,
                     out.thdDb.u
                         ? std::optional<double>(100.0 * std::sqrt(power(out.thdDb.value, 1.0)) *
                                                 *out.thdDb.u * std::log(10.0) / 20.0)
                         : std::nullopt}
            : Figure::unmeasurable();
    out.snrDb = averaged(
        kept_, [](const Measurement& m) -> const Figure& { return m.snrDb; }, -1.0);
    out.sinadDb = averaged(
        kept_, [](const Measurement& m) -> const Figure& { return m.sinadDb; }, -1.0);
    out.sfdrDb = averaged(
        kept_, [](const Measurement& m) -> const Figure& { return m.sfdrDb; }, -1.0);
    out.enobBits = enobOfSinad(out.sinadDb);
    // Bits average as the power of the noise they stand for: 6.02 dB a bit.
    out.enobFullScaleBits = averaged(
        kept_, [](const Measurement& m) -> const Figure& { return m.enobFullScaleBits; }, -1.0,
        10.0 * std::log10(4.0));
    out.clipped =
        std::any_of(kept_.begin(), kept_.end(), [](const Measurement& m) { return m.clipped; });
    for (std::size_t h = 0; h < out.harmonics.size(); ++h) {
        out.harmonics[h].dbc = averaged(
            kept_, [h](const Measurement& m) -> const Figure& { return m.harmonics[h].dbc; }, 1.0);
        double bin = 0.0;
        for (const Measurement& m : kept_) {
            bin += m.harmonics[h].bin;
        }
        out.harmonics[h].bin = bin / static_cast<double>(kept_.size());
        if (out.harmonics[h].hz && out.fundamentalHz && out.fundamentalBin.value > 0.0) {
            out.harmonics[h].hz =
                out.harmonics[h].bin * (out.fundamentalHz->value / out.fundamentalBin.value);
        }
    }
    // The other lines and the notes are the newest batch's; notes of earlier batches that
    // it does not repeat are kept too.
    for (const Measurement& m : kept_) {
        for (const std::string& note : m.notes) {
            if (std::find(out.notes.begin(), out.notes.end(), note) == out.notes.end()) {
                out.notes.push_back(note);
            }
        }
    }
    return out;
}

} // namespace zentrova::measure
