#include "core/measurements.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "analysis/analysis_plot.h"
#include "link/unit_rates.h"

namespace zentrova::core {

namespace tk = toolkit;

namespace {

// The texts of numbers in the CSV and the readout, the same under every locale (printf
// would follow the desktop's decimal comma): as %.<precision>g, or %.<precision>f when
// fixed.
std::string number(double v, int precision, std::chars_format form = std::chars_format::general) {
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, v, form, precision);
    return std::string(text, result.ptr);
}

std::string headerLine(const std::string& source, std::optional<double> rate, int samples,
                       const std::string& when, bool amplified = false) {
    return "# " + source + ", rate " + (rate ? number(*rate, 10) + " Hz" : std::string("unknown")) +
           ", batch " + std::to_string(samples) + " samples, " + when +
           (amplified ? ", display amplified (values before clipping)" : "") + "\n";
}

std::string isoTime(const tk::DateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

} // namespace

tk::Rect inputPanel(const state::ZentrovaModule1& m) {
    return {m.PlotLeft, m.InputTop, m.PlotWidth, m.InputHeight};
}

tk::Rect analysisPanel(const state::ZentrovaModule1& m) {
    return {m.PlotLeft, m.PlotTop, m.PlotWidth, static_cast<int>(m.PlotHeight)};
}

double pairSampleRate(int pair) {
    using link::UnitKind;
    switch (pair) {
    case 0:
        return link::unitSampleRate(UnitKind::PZentrova, 13, 0);
    case 2:
        return link::unitSampleRate(UnitKind::PZentrova, 15, 0);
    case 3:
        return link::unitSampleRate(UnitKind::PMarvix, 14, 0);
    case 4:
        return link::unitSampleRate(UnitKind::PMarvix, 14, 1);
    default:
        return link::unitSampleRate(UnitKind::PZentrova, 14, 0);
    }
}

bool hasBatch(const state::Context& c) {
    return c.shown.taken;
}

std::optional<double> shownSampleRate(const state::Context& c) {
    const state::ShownBatch& b = c.shown;
    if (b.taken && b.rateHz) {
        return b.rateHz;
    }
    if (!b.taken || !b.scalePair || *b.scalePair < 0 || *b.scalePair > 4) {
        return std::nullopt;
    }
    return pairSampleRate(*b.scalePair) / std::max(1, b.stride);
}

const double* analysedValues(const state::Context& c) {
    return c.shown.amplified || c.shown.showsAverage ? c.shown.unclipped.data()
                                                     : c.m.Magnitude.data();
}

double drawnX(const state::ZentrovaModule1& m, int bin) {
    return analysis::binX(m, bin - (m.BarGraph == 0 ? 1 : 2));
}

std::optional<int> binAtColumn(const state::ZentrovaModule1& m, const double* values, double left,
                               double right) {
    if (m.BinStep <= 0 || right <= left) {
        return std::nullopt;
    }
    const int last = analysis::lastPlottedBin(m);
    if (last < 3) {
        return std::nullopt;
    }
    // The trace runs from bin step 1 (a line starts flat there at bin 3's height; a
    // bar stands there) to where the last bin is drawn.
    const double start = analysis::binX(m, 1);
    const double end = drawnX(m, last);
    if (right <= start || left > end) {
        return std::nullopt;
    }
    const int offset = m.BarGraph == 0 ? 1 : 2;
    // Bins whose point lies in [left, right): steps k with binX(k) there.
    const int first = static_cast<int>(std::ceil((left - m.PlotLeft) / m.BinStep)) + offset;
    const int past = static_cast<int>(std::ceil((right - m.PlotLeft) / m.BinStep)) + offset;
    const int lo = std::max(first, 3);
    const int hi = std::min(past - 1, last);
    if (lo > hi) { // the bins lie wider apart than a column: the nearest
        const int nearest =
            static_cast<int>(std::lround(((left + right) / 2 - m.PlotLeft) / m.BinStep)) + offset;
        return std::clamp(nearest, 3, last);
    }
    int best = lo;
    for (int i = lo + 1; i <= hi; ++i) {
        if (values[i] > values[best]) {
            best = i;
        }
    }
    return best;
}

double binFrequency(const state::ZentrovaModule1& m, int bin, double sampleRate) {
    return (bin - 1) * sampleRate / m.SampleCount;
}

double binWidth(const state::ZentrovaModule1& m, double sampleRate) {
    return sampleRate / m.SampleCount;
}

int strongestBin(const state::ZentrovaModule1& m, const double* values) {
    int best = 3;
    const int last = analysis::lastPlottedBin(m);
    for (int i = 3; i <= last; ++i) {
        if (values[i] > values[best]) {
            best = i;
        }
    }
    return best;
}

std::string frequencyText(double hertz, double resolution) {
    double scale = 1;
    const char* unit = " Hz";
    if (std::abs(hertz) >= 1e6) {
        scale = 1e6;
        unit = " MHz";
    } else if (std::abs(hertz) >= 1e3) {
        scale = 1e3;
        unit = " kHz";
    }
    // The fewest decimals whose last digit stands for no more than the resolution.
    int decimals = 0;
    if (resolution > 0 && std::isfinite(resolution)) {
        decimals =
            std::clamp(static_cast<int>(std::ceil(-std::log10(resolution / scale) - 1e-9)), 0, 9);
    }
    return number(hertz / scale, decimals, std::chars_format::fixed) + unit;
}

namespace {

// Hz where the rate is known, else the bin counted from 0 at DC (Magnitude's bin 1).
std::string binText(const state::Context& c, int bin) {
    const auto rate = shownSampleRate(c);
    return rate ? frequencyText(binFrequency(c.m, bin, *rate), binWidth(c.m, *rate))
                : "bin " + std::to_string(bin - 1);
}

std::string dbfsText(double dbfs) {
    return number(dbfs, 1, std::chars_format::fixed) + " dBFS";
}

// The batch's true levels, when the extras hold this batch's samples.
const measure::LineLevels* levelsOf(const state::Context& c,
                                    const measure::SpectrumExtras* extras) {
    if (extras == nullptr || extras->half() != c.m.SampleCount / 2) {
        return nullptr;
    }
    const measure::LineLevels& levels = extras->levels();
    return levels.empty() ? nullptr : &levels;
}

bool averaging(const measure::SpectrumExtras* extras) {
    return extras != nullptr && extras->averaged() != nullptr;
}

std::string averageText(const measure::SpectrumExtras& extras) {
    return "average of " + std::to_string(extras.averagedCount()) + " of " +
           std::to_string(extras.averageLength()) + " batches";
}

} // namespace

int peakBin(const state::Context& c, const measure::SpectrumExtras* extras) {
    if (const measure::LineLevels* levels = levelsOf(c, extras)) {
        // The strongest line by its true level, among the bins the plot draws.
        return levels->strongestBin(2, analysis::lastPlottedBin(c.m) - 1) + 1;
    }
    return strongestBin(c.m, analysedValues(c));
}

std::string readoutText(const state::Context& c, int bin, const measure::SpectrumExtras* extras) {
    if (!hasBatch(c)) {
        return kNothingToMeasure;
    }
    const std::string value = number(analysedValues(c)[bin], 0, std::chars_format::fixed);
    std::string out = binText(c, bin) + "   " + value;
    // The value is the plot's; a level in dB is the line's true level.
    if (const measure::LineLevels* levels = levelsOf(c, extras)) {
        if (const auto dbfs = levels->dbfsNear(bin - 1)) {
            out += "   " + dbfsText(*dbfs);
        }
        if (const auto held = extras->heldDbfs(bin - 1)) {
            out += "   held " + dbfsText(*held);
        }
    }
    if (averaging(extras)) {
        out += "   (" + averageText(*extras) + ")";
    }
    if (extras != nullptr) {
        if (const std::string d = markerDifferenceText(c, *extras); !d.empty()) {
            out += "\n" + d;
        }
    }
    return out;
}

std::string markerDifferenceText(const state::Context& c, const measure::SpectrumExtras& extras) {
    const auto d = levelsOf(c, &extras) != nullptr
                       ? extras.markerDifference()
                       : measure::markerDifference(extras.markers(),
                                                   [](int) { return std::optional<double>(); });
    if (!hasBatch(c) || !d) {
        return {};
    }
    const auto rate = shownSampleRate(c);
    std::string out = "B \u2212 A: ";
    if (rate) {
        out += frequencyText(d->bins * binWidth(c.m, *rate), binWidth(c.m, *rate));
    } else {
        out += number(d->bins, 0, std::chars_format::fixed) + " bins";
    }
    out += "   " +
           (d->db ? number(*d->db, 1, std::chars_format::fixed) + " dB" : std::string("no level"));
    return out;
}

namespace {

std::string spectrumRows(const state::ZentrovaModule1& m, const double* values,
                         std::optional<double> rate) {
    std::string out = rate ? "frequency_hz,magnitude\n" : "bin,magnitude\n";
    for (int bin = 1; bin <= m.SampleCount / 2; ++bin) {
        out += (rate ? number(binFrequency(m, bin, *rate), 10) : std::to_string(bin - 1)) + "," +
               number(values[bin], 17) + "\n";
    }
    return out;
}

std::string nothingToMeasure() {
    return std::string("# ") + kNothingToMeasure + "\n";
}

} // namespace

std::string spectrumCsv(const state::ZentrovaModule1& m, const std::string& source,
                        std::optional<double> rate, const std::string& when, bool amplified) {
    return headerLine(source, rate, m.SampleCount, when, amplified) +
           spectrumRows(m, m.Magnitude.data(), rate);
}

std::string waveformCsv(const state::ZentrovaModule1& m, const std::string& source,
                        std::optional<double> rate, const std::string& when) {
    std::string out = headerLine(source, rate, m.SampleCount, when);
    out += "index,time_s,value\n";
    for (int i = 1; i <= m.SampleCount; ++i) {
        out += std::to_string(i) + "," + (rate ? number((i - 1) / *rate, 10) : "") + "," +
               std::to_string(m.Samples[static_cast<std::size_t>(i)]) + "\n";
    }
    return out;
}

std::string spectrumCsv(const state::Context& c, const measure::SpectrumExtras* extras) {
    if (!hasBatch(c)) {
        return nothingToMeasure();
    }
    const auto rate = shownSampleRate(c);
    std::string header =
        headerLine(c.shown.source, rate, c.m.SampleCount, isoTime(c.shown.when), c.shown.amplified);
    const int half = c.m.SampleCount / 2;
    const bool usable = extras != nullptr && extras->live() != nullptr && extras->half() == half;
    if (!usable) {
        return header + spectrumRows(c.m, analysedValues(c), rate);
    }
    const double* average = averaging(extras) ? extras->averaged() : nullptr;
    const double* held = extras->held();
    if (average != nullptr) {
        header.insert(header.size() - 1, ", " + averageText(*extras));
    }
    const auto marker = [&](const std::optional<int>& bin, const char* name) {
        if (bin) {
            header += std::string("# marker ") + name + ": " + binText(c, *bin) + " (bin " +
                      std::to_string(*bin - 1) + ")\n";
        }
    };
    marker(extras->markers().a, "A");
    marker(extras->markers().b, "B");
    if (const std::string d = markerDifferenceText(c, *extras); !d.empty()) {
        header += "# " + d + "\n";
    }
    std::string out = header + (rate ? "frequency_hz,magnitude" : "bin,magnitude") +
                      (average ? ",average" : "") + (held ? ",peak_hold" : "") + "\n";
    const double* live = extras->live();
    for (int bin = 1; bin <= half; ++bin) {
        out += (rate ? number(binFrequency(c.m, bin, *rate), 10) : std::to_string(bin - 1)) + "," +
               number(live[bin], 17);
        if (average) {
            out += ',';
            out += number(average[bin], 17);
        }
        if (held) {
            out += ',';
            out += number(held[bin], 17);
        }
        out += "\n";
    }
    return out;
}

std::string waveformCsv(const state::Context& c) {
    if (!hasBatch(c)) {
        return nothingToMeasure();
    }
    return waveformCsv(c.m, c.shown.source, shownSampleRate(c), isoTime(c.shown.when));
}

} // namespace zentrova::core
