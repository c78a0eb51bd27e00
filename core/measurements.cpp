#include "core/measurements.h"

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
                       const std::string& when) {
    return "# " + source + ", rate " + (rate ? number(*rate, 10) + " Hz" : std::string("unknown")) +
           ", batch " + std::to_string(samples) + " samples, " + when + "\n";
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

std::optional<double> shownSampleRate(const state::Context& c) {
    if (c.m.DataSource == 0) { // from the unit: its kind and rate as chosen
        switch (c.m.SelectedUnit) {
        case 1:
            return pairSampleRate(c.m.RateIndex);
        case 2:
            return pairSampleRate(c.m.FoscBit == 0 ? 3 : 4);
        default:
            return std::nullopt;
        }
    }
    for (int k = 0; k < 5; ++k) {
        if (c.main.get<tk::TextBox>("Text1", k).visible()) {
            return pairSampleRate(k);
        }
    }
    return std::nullopt;
}

std::optional<int> binAtColumn(const state::ZentrovaModule1& m, double x) {
    if (m.BinStep <= 0) {
        return std::nullopt;
    }
    // Bin i is drawn at binX(i - 1).
    const int bin = static_cast<int>(std::lround((x - m.PlotLeft) / m.BinStep)) + 1;
    if (bin < 3 || bin > analysis::lastPlottedBin(m)) {
        return std::nullopt;
    }
    return bin;
}

double binFrequency(const state::ZentrovaModule1& m, int bin, double sampleRate) {
    return (bin - 1) * sampleRate / m.SampleCount;
}

int strongestBin(const state::ZentrovaModule1& m) {
    int best = 3;
    const int last = analysis::lastPlottedBin(m);
    for (int i = 3; i <= last; ++i) {
        if (m.Magnitude[static_cast<std::size_t>(i)] >
            m.Magnitude[static_cast<std::size_t>(best)]) {
            best = i;
        }
    }
    return best;
}

std::string frequencyText(double hertz) {
    if (hertz >= 1e6) {
        return number(hertz / 1e6, 4) + " MHz";
    }
    if (hertz >= 1e3) {
        return number(hertz / 1e3, 4) + " kHz";
    }
    return number(hertz, 4) + " Hz";
}

std::string readoutText(const state::Context& c, int bin) {
    const std::string magnitude =
        number(c.m.Magnitude[static_cast<std::size_t>(bin)], 0, std::chars_format::fixed);
    const auto rate = shownSampleRate(c);
    return (rate ? frequencyText(binFrequency(c.m, bin, *rate)) : "bin " + std::to_string(bin)) +
           "   " + magnitude;
}

std::string sourceName(const state::Context& c) {
    if (c.m.DataSource == 1 && c.m.CurrentSlot >= 0 && c.m.CurrentSlot < state::kSlots) {
        return c.m.SlotName[static_cast<std::size_t>(c.m.CurrentSlot)];
    }
    switch (c.m.SelectedUnit) {
    case 1:
        return "P-Zentrova unit";
    case 2:
        return "P-Marvix unit";
    default:
        return "no unit";
    }
}

std::string spectrumCsv(const state::ZentrovaModule1& m, const std::string& source,
                        std::optional<double> rate, const std::string& when) {
    std::string out = headerLine(source, rate, m.SampleCount, when);
    out += rate ? "frequency_hz,magnitude\n" : "bin,magnitude\n";
    for (int bin = 1; bin <= m.SampleCount / 2; ++bin) {
        const double v = m.Magnitude[static_cast<std::size_t>(bin)];
        out += (rate ? number(binFrequency(m, bin, *rate), 10) : std::to_string(bin)) + "," +
               number(v, 17) + "\n";
    }
    return out;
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

std::string spectrumCsv(const state::Context& c, const tk::DateTime& when) {
    return spectrumCsv(c.m, sourceName(c), shownSampleRate(c), isoTime(when));
}

std::string waveformCsv(const state::Context& c, const tk::DateTime& when) {
    return waveformCsv(c.m, sourceName(c), shownSampleRate(c), isoTime(when));
}

} // namespace zentrova::core
