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
constexpr const char* kPlusMinus = " \u00b1 ";

std::string fixed(double value, int decimals) {
    if (!std::isfinite(value)) {
        return "null";
    }
    std::array<char, 400> text{};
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

// The value's digits: as its uncertainty supports, else `decimals`.
int digitsOf(const Figure& f, int decimals) {
    return f.bound == Bound::Reading && f.u ? decimalsFor(*f.u) : decimals;
}

std::string jsonString(std::string_view raw) {
    const std::string text = validUtf8(raw);
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7f) {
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

// "key": value, and "key_u": u for a reading. JSON carries one digit more than the table.
std::string jsonFigure(const std::string& key, const Figure& f, int decimals, bool ratio = false) {
    std::string out = ", \"" + key + "\": ";
    switch (f.bound) {
    case Bound::Unmeasurable:
        return out + "null, \"" + key + "_u\": null";
    case Bound::Below:
    case Bound::Above:
        return out + jsonString(figureText(f, decimals, ratio)) + ", \"" + key + "_u\": null";
    case Bound::Reading:
        break;
    }
    const int digits = digitsOf(f, decimals) + 1;
    out += fixed(f.value, digits);
    out += ", \"" + key + "_u\": " + (f.u ? fixed(*f.u, digits) : "null");
    return out;
}

std::string padded(std::string text, std::size_t width) {
    // Widths count characters, and the figures hold the two-byte "±".
    std::size_t shown = 0;
    for (const char c : text) {
        shown += (static_cast<unsigned char>(c) & 0xc0) != 0x80 ? 1 : 0;
    }
    if (shown < width) {
        text.insert(0, width - shown, ' ');
    }
    return text;
}

std::string unitOf(const state::SampleScale& s) {
    if (s.isFloat()) {
        return "of full scale";
    }
    return s.bits == 8 && s.midpoint == 127.5 ? "counts" : "codes";
}

std::string fullScaleText(const state::SampleScale& s) {
    return s.isFloat() ? std::string("full scale \u00b11.0")
                       : std::to_string(s.bits) + "-bit full scale";
}

std::string withUnit(const Figure& f, int decimals, const char* unit) {
    const std::string text = figureText(f, decimals);
    return f.bound == Bound::Unmeasurable ? text : text + unit;
}

} // namespace

int decimalsFor(double u) {
    if (!(u > 0.0) || !std::isfinite(u)) {
        return kLevelDecimals;
    }
    const int exponent = static_cast<int>(std::floor(std::log10(u)));
    const double lead = u / std::pow(10.0, exponent);
    const int significant = lead < 2.95 ? 2 : 1; // 3 itself may come out as 2.9999...
    return std::clamp(significant - 1 - exponent, 0, 12);
}

// A bound's digits: as a reading's where it has the digits to show, but never "0.0000"
// for a small bound nor four decimals past a large one; two significant figures then.
int boundDecimals(double value, int decimals) {
    if (value == 0.0 || !std::isfinite(value)) {
        return decimals;
    }
    const int significant = 1 - static_cast<int>(std::floor(std::log10(std::abs(value))));
    return std::clamp(significant, 0, 12);
}

std::string figureText(const Figure& figure, int decimals, bool ratio) {
    switch (figure.bound) {
    case Bound::Below:
    case Bound::Above: {
        const int shown = ratio ? boundDecimals(figure.value, decimals) : decimals;
        return (figure.bound == Bound::Below ? "< " : "> ") + fixed(figure.value, shown);
    }
    case Bound::Unmeasurable:
        return kCannotBeMeasured;
    case Bound::Reading:
        break;
    }
    const int digits = digitsOf(figure, decimals);
    return figure.u ? fixed(figure.value, digits) + kPlusMinus + fixed(*figure.u, digits)
                    : fixed(figure.value, digits);
}

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned int lowest = 0;
        if (b < 0x80) {
            out += text[i++];
            continue;
        }
        if (b >= 0xc2 && b <= 0xdf) {
            length = 2;
            lowest = 0x80;
        } else if (b >= 0xe0 && b <= 0xef) {
            length = 3;
            lowest = 0x800;
        } else if (b >= 0xf0 && b <= 0xf4) {
            length = 4;
            lowest = 0x10000;
        }
        bool good = length > 0 && i + length <= text.size();
        unsigned int code = length > 0 ? b & (0xff >> (length + 1)) : 0;
        for (std::size_t k = 1; good && k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            good = (c & 0xc0) == 0x80;
            code = (code << 6) | (c & 0x3f);
        }
        good = good && code >= lowest && code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff);
        if (good) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += "\xef\xbf\xbd";
            ++i;
        }
    }
    return out;
}

std::string measurementTable(const Measurement& m, std::string_view source) {
    std::string out = "file: " + std::string(source) + "\n";
    out += "rate: " + (m.rateHz ? fixed(*m.rateHz, 3) + " Hz" : std::string("unknown")) + "\n";
    out += "samples: " + std::to_string(m.samples) + "\n";
    out += std::string("clipped: ") +
           (m.clipped ? (m.scale.isFloat() ? "yes: the batch reaches full scale (1.0) or passes it"
                                           : "yes: the batch reaches the lowest or highest code")
                      : "no") +
           "\n";
    out += "fundamental: ";
    if (m.fundamentalHz) {
        out += figureText(*m.fundamentalHz, kLevelDecimals) + " Hz (bin " +
               figureText(m.fundamentalBin, kBinDecimals) + ")";
    } else {
        out += "bin " + figureText(m.fundamentalBin, kBinDecimals);
    }
    out += ", " + figureText(m.fundamentalDbfs, kLevelDecimals) + " dBFS\n";
    out += "dc: " + withUnit(m.dc, kLevelDecimals, (" " + unitOf(m.scale)).c_str()) + "\n";
    out += "thd: " + withUnit(m.thdDb, kLevelDecimals, " dB");
    if (m.thdPercent.measurable()) {
        out += " (" + figureText(m.thdPercent, kPercentDecimals, true) + " %)";
    }
    out += "\n";
    out += "snr: " + withUnit(m.snrDb, kLevelDecimals, " dB") + "\n";
    out += "sinad: " + withUnit(m.sinadDb, kLevelDecimals, " dB") + "\n";
    out += "sfdr: " + withUnit(m.sfdrDb, kLevelDecimals, " dB") + "\n";
    out += "enob (tone): " + withUnit(m.enobBits, kLevelDecimals, " bits") + "\n";
    out += "enob (" + fullScaleText(m.scale) +
           "): " + withUnit(m.enobFullScaleBits, kLevelDecimals, " bits") + "\n";
    const int hzDigits = 1;
    out += "order            hz        bin  dbc\n";
    for (const Harmonic& h : m.harmonics) {
        out += padded(std::to_string(h.order), 5) +
               padded(h.hz ? fixed(*h.hz, hzDigits) : "-", 14) + padded(fixed(h.bin, 1), 11) +
               "  " + figureText(h.dbc, kLevelDecimals) + "\n";
    }
    if (!m.otherLines.empty()) {
        out += "other lines      hz        bin  dbc\n";
        for (const OtherLine& o : m.otherLines) {
            out += padded(o.hz ? fixed(*o.hz, hzDigits) : "-", 19) + padded(fixed(o.bin, 1), 11) +
                   "  " + figureText(o.dbc, kLevelDecimals) + "\n";
        }
    }
    for (const std::string& note : m.notes) {
        out += "note: " + note + "\n";
    }
    return out;
}

std::string noToneJson(std::string_view source, std::optional<double> rateHz, int samples,
                       bool clipped, const std::string& why) {
    Measurement m;
    m.samples = samples;
    m.rateHz = rateHz;
    m.clipped = clipped;
    for (Figure* f : {&m.fundamentalBin, &m.fundamentalDbfs, &m.dc, &m.thdDb, &m.thdPercent,
                      &m.snrDb, &m.sinadDb, &m.sfdrDb, &m.enobBits, &m.enobFullScaleBits}) {
        *f = Figure::unmeasurable();
    }
    if (rateHz) {
        m.fundamentalHz = Figure::unmeasurable();
    }
    m.notes = {why};
    return measurementJson(m, source);
}

std::string measurementJson(const Measurement& m, std::string_view source) {
    std::string out = "{\"file\": " + jsonString(source);
    out += ", \"rate_hz\": " + (m.rateHz ? fixed(*m.rateHz, 3) : std::string("null"));
    out += ", \"samples\": " + std::to_string(m.samples);
    out += std::string(", \"clipped\": ") + (m.clipped ? "true" : "false");
    if (m.fundamentalHz) {
        out += jsonFigure("fundamental_hz", *m.fundamentalHz, kLevelDecimals);
    } else {
        out += ", \"fundamental_hz\": null, \"fundamental_hz_u\": null";
    }
    out += jsonFigure("fundamental_bin", m.fundamentalBin, kBinDecimals);
    out += jsonFigure("fundamental_dbfs", m.fundamentalDbfs, kLevelDecimals);
    out += jsonFigure("dc", m.dc, kLevelDecimals);
    out += jsonFigure("thd_db", m.thdDb, kLevelDecimals);
    out += jsonFigure("thd_percent", m.thdPercent, kPercentDecimals, true);
    out += jsonFigure("snr_db", m.snrDb, kLevelDecimals);
    out += jsonFigure("sinad_db", m.sinadDb, kLevelDecimals);
    out += jsonFigure("sfdr_db", m.sfdrDb, kLevelDecimals);
    out += jsonFigure("enob_bits", m.enobBits, kLevelDecimals);
    out += jsonFigure("enob_full_scale_bits", m.enobFullScaleBits, kLevelDecimals);
    // Without a tone there is nothing for the floor to be against.
    out += ", \"floor_dbc\": " +
           (m.fundamentalBin.measurable() ? fixed(m.floorDbc, kLevelDecimals) : "null");
    out += ", \"harmonics\": [";
    for (std::size_t i = 0; i < m.harmonics.size(); ++i) {
        const Harmonic& h = m.harmonics[i];
        out += i == 0 ? "{" : ", {";
        out += "\"order\": " + std::to_string(h.order);
        out += ", \"hz\": " + (h.hz ? fixed(*h.hz, 3) : std::string("null"));
        out += ", \"bin\": " + fixed(h.bin, kBinDecimals);
        out += jsonFigure("dbc", h.dbc, kLevelDecimals) + "}";
    }
    out += "], \"other_lines\": [";
    for (std::size_t i = 0; i < m.otherLines.size(); ++i) {
        const OtherLine& o = m.otherLines[i];
        out += i == 0 ? "{" : ", {";
        out += "\"hz\": " + (o.hz ? fixed(*o.hz, 3) : std::string("null"));
        out += ", \"bin\": " + fixed(o.bin, kBinDecimals);
        out += jsonFigure("dbc", o.dbc, kLevelDecimals) + "}";
    }
    out += "], \"notes\": [";
    for (std::size_t i = 0; i < m.notes.size(); ++i) {
        out += (i == 0 ? "" : ", ") + jsonString(m.notes[i]);
    }
    return out + "]}";
}

} // namespace zentrova::measure
