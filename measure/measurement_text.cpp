#include "measure/measurement_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace zentrova::measure {
namespace {

constexpr int kBinDecimals = 4;
constexpr int kLevelDecimals = 2;
constexpr int kPercentDecimals = 4;

std::string fixed(double value, int decimals) {
    if (!std::isfinite(value)) {
        return "null";
    }
    std::array<char, 64> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value,
                                            std::chars_format::fixed, decimals);
    if (error != std::errc()) {
        return "0";
    }
    std::string out(text.data(), end);
    // A value that rounds to zero reads as zero, without a sign.
    if (out.front() == '-' && out.find_first_not_of("-0.") == std::string::npos) {
        out.erase(0, 1);
    }
    return out;
}

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string jsonFigure(const Figure& figure, int decimals) {
    return figure.bound == Bound::Reading ? fixed(figure.value, decimals)
                                          : jsonString(figureText(figure, decimals));
}

std::string jsonOptional(const std::optional<double>& value, int decimals) {
    return value ? fixed(*value, decimals) : "null";
}

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.insert(0, width - text.size(), ' ');
    }
    return text;
}

} // namespace

std::string figureText(const Figure& figure, int decimals) {
    switch (figure.bound) {
    case Bound::Below:
        return "< " + fixed(figure.value, decimals);
    case Bound::Above:
        return "> " + fixed(figure.value, decimals);
    case Bound::Reading:
        break;
    }
    return fixed(figure.value, decimals);
}

int hzDecimals(double rateHz, int samples) {
    const double step = rateHz / samples * 1e-4;
    if (!(step > 0.0) || step >= 1.0) {
        return 0;
    }
    return std::min(12, static_cast<int>(std::ceil(-std::log10(step))));
}

std::string measurementTable(const Measurement& m, std::string_view source) {
    const int hzDigits = m.rateHz ? hzDecimals(*m.rateHz, m.samples) : 0;
    const auto hz = [&](const std::optional<double>& value) {
        return value ? fixed(*value, hzDigits) + " Hz" : std::string("-");
    };
    std::string out = "file: " + std::string(source) + "\n";
    out += "rate: " + (m.rateHz ? fixed(*m.rateHz, 3) + " Hz" : std::string("unknown")) + "\n";
    out += "samples: " + std::to_string(m.samples) + "\n";
    out += "fundamental: bin " + fixed(m.fundamentalBin, kBinDecimals) + ", " +
           hz(m.fundamentalHz) + ", " + fixed(m.fundamentalDbfs, kLevelDecimals) + " dBFS\n";
    out += "dc: " + fixed(m.dc, kLevelDecimals) + " counts\n";
    out += "thd: " + figureText(m.thdDb, kLevelDecimals) + " dB (" +
           figureText(m.thdPercent, kPercentDecimals) + " %)\n";
    out += "snr: " + figureText(m.snrDb, kLevelDecimals) + " dB\n";
    out += "sinad: " + figureText(m.sinadDb, kLevelDecimals) + " dB\n";
    out += "sfdr: " + figureText(m.sfdrDb, kLevelDecimals) + " dB\n";
    out += "enob: " + figureText(m.enobBits, kLevelDecimals) + " bits\n";
    out += "order        bin            hz        dbc\n";
    for (const Harmonic& h : m.harmonics) {
        out += padded(std::to_string(h.order), 5) + padded(fixed(h.bin, kBinDecimals), 11) +
               padded(h.hz ? fixed(*h.hz, hzDigits) : "-", 14) +
               padded(h.dbc ? figureText(*h.dbc, kLevelDecimals) : "-", 11) + "\n";
    }
    return out;
}

std::string measurementJson(const Measurement& m, std::string_view source) {
    const int hzDigits = m.rateHz ? hzDecimals(*m.rateHz, m.samples) : 0;
    std::string out = "{\"file\": " + jsonString(source);
    out += ", \"rate_hz\": " + jsonOptional(m.rateHz, 3);
    out += ", \"samples\": " + std::to_string(m.samples);
    out += ", \"fundamental_bin\": " + fixed(m.fundamentalBin, kBinDecimals);
    out += ", \"fundamental_hz\": " + jsonOptional(m.fundamentalHz, hzDigits);
    out += ", \"fundamental_dbfs\": " + fixed(m.fundamentalDbfs, kLevelDecimals);
    out += ", \"dc\": " + fixed(m.dc, kLevelDecimals);
    out += ", \"thd_db\": " + jsonFigure(m.thdDb, kLevelDecimals);
    out += ", \"thd_percent\": " + jsonFigure(m.thdPercent, kPercentDecimals);
    out += ", \"snr_db\": " + jsonFigure(m.snrDb, kLevelDecimals);
    out += ", \"sinad_db\": " + jsonFigure(m.sinadDb, kLevelDecimals);
    out += ", \"sfdr_db\": " + jsonFigure(m.sfdrDb, kLevelDecimals);
    out += ", \"enob_bits\": " + jsonFigure(m.enobBits, kLevelDecimals);
    out += ", \"harmonics\": [";
    for (std::size_t i = 0; i < m.harmonics.size(); ++i) {
        const Harmonic& h = m.harmonics[i];
        out += i == 0 ? "" : ", ";
        out += "{\"order\": " + std::to_string(h.order) +
               ", \"bin\": " + fixed(h.bin, kBinDecimals) +
               ", \"hz\": " + jsonOptional(h.hz, hzDigits) +
               ", \"dbc\": " + (h.dbc ? jsonFigure(*h.dbc, kLevelDecimals) : "null") + "}";
    }
    return out + "]}";
}

} // namespace zentrova::measure
