/*
 * Builds each CSV as one string: a comment line about the batch, the column names, then a row per
 * bin or sample. The overloads taking a Context first test for a batch and answer with a lone
 * comment line when there is none. The waveform then goes through the record overload, while the
 * spectrum adds average, peak-hold and marker details when the extras fit the batch, and otherwise
 * writes the plain two columns.
 */
#include "measure/plot_csv.h"

#include <cstddef>
#include <cstdio>

#include "measure/number_text.h"
#include "measure/plot_bins.h"
#include "measure/shown_values.h"
#include "measure/spectrum_readout.h"

namespace zentrova::measure {

namespace {

std::string headerLine(const std::string& source, std::optional<double> rate, int samples,
                       const std::string& when, bool amplified = false) {
    return "# " + source + ", rate " +
           (rate ? numberText(*rate, 10) + " Hz" : std::string("unknown")) + ", batch " +
           std::to_string(samples) + " samples, " + when +
           (amplified ? ", display amplified (values before clipping)" : "") + "\n";
}

std::string isoTime(const toolkit::DateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

std::string spectrumRows(const state::ZentrovaModule1& m, const double* values,
                         std::optional<double> rate) {
    std::string out = rate ? "frequency_hz,magnitude\n" : "bin,magnitude\n";
    // Bin 1 is the constant term, so the first column starts at 0 with or without a rate; at 48000
    // Hz and 1024 samples, bin 2 reads 46.875. Seventeen significant digits let the magnitude be
    // read back as the same double.
    for (int bin = 1; bin <= m.SampleCount / 2; ++bin) {
        out += (rate ? numberText(binFrequency(m, bin, *rate), 10) : std::to_string(bin - 1)) +
               "," + numberText(values[bin], 17) + "\n";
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
        // Sample 1 stands at time 0, so at 1000 Hz sample 11 reads 0.01.
        out += std::to_string(i) + "," + (rate ? numberText((i - 1) / *rate, 10) : "") + "," +
               std::to_string(m.Samples[static_cast<std::size_t>(i)]) + "\n";
    }
    return out;
}

std::string spectrumCsv(const state::Context& c, const SpectrumExtras* extras) {
    if (!hasBatch(c)) {
        return nothingToMeasure();
    }
    const auto rate = shownSampleRate(c);
    std::string header =
        headerLine(c.shown.source, rate, c.m.SampleCount, isoTime(c.shown.when), c.shown.amplified);
    const int half = c.m.SampleCount / 2;
    // The rows index the extras' arrays up to this batch's half, so extras of another size are
    // passed over for the analysed values.
    const bool usable = extras != nullptr && extras->live() != nullptr && extras->half() == half;
    if (!usable) {
        return header + spectrumRows(c.m, analysedValues(c), rate);
    }
    const double* average = averaging(extras) ? extras->averaged() : nullptr;
    const double* held = extras->held();
    if (average != nullptr) {
        // The header still ends in its newline here, and the text goes in just before it. This has
        // to come before the marker lines are appended, or it would land on the last of them.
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
    // The names and the cells below test the same two pointers, so a null average or hold drops
    // its column from both. Keep their order alike in both places.
    std::string out = header + (rate ? "frequency_hz,magnitude" : "bin,magnitude") +
                      (average ? ",average" : "") + (held ? ",peak_hold" : "") + "\n";
    const double* live = extras->live();
    for (int bin = 1; bin <= half; ++bin) {
        out += (rate ? numberText(binFrequency(c.m, bin, *rate), 10) : std::to_string(bin - 1)) +
               "," + numberText(live[bin], 17);
        if (average) {
            out += ',';
            out += numberText(average[bin], 17);
        }
        if (held) {
            out += ',';
            out += numberText(held[bin], 17);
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

} // namespace zentrova::measure
