// A measurement written as a table and as JSON, from a measurement made by hand.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "measure/measurement_text.h"

namespace zentrova::measure {
namespace {

Measurement handMade() {
    Measurement m;
    m.samples = 1024;
    m.rateHz = 20000.0;
    m.fundamentalBin = Figure::reading(50.37004, 0.00013);
    m.fundamentalHz = Figure::reading(983.7898, 0.0025);
    m.fundamentalDbfs = Figure::reading(-0.5, 0.0021);
    m.dc = Figure::reading(127.496, 0.016);
    m.thdDb = Figure::reading(-38.83, 0.48);
    m.thdPercent = Figure::reading(1.1432, 0.063);
    m.snrDb = Figure::reading(48.1, 0.2);
    m.sinadDb = Figure::reading(29.0, 0.1);
    m.sfdrDb = Figure::above(44.0);
    m.enobBits = Figure::reading(4.5249, 0.017);
    m.enobFullScaleBits = Figure::reading(4.61, 0.017);
    m.floorDbc = -44.0;
    for (int k = 2; k <= 9; ++k) {
        m.harmonics.push_back({k, 50.37 * k, 50.37 * k * 20000.0 / 1024, Figure::below(-44.0)});
    }
    m.harmonics[0].dbc = Figure::reading(-40.004, 0.12);
    m.harmonics[1].dbc = Figure::unmeasurable();
    m.otherLines.push_back({333.25, 333.25 * 20000.0 / 1024, Figure::reading(-32.1, 0.4)});
    m.notes = {"h3 cannot be measured: a line at 2950.0 Hz is too close"};
    return m;
}

TEST(MeasurementText, DigitsFollowTheUncertainty) {
    struct Row {
        Figure f;
        int decimals;
        const char* text;
    };
    for (const Row& r : {
             Row{Figure::reading(-38.83, 0.48), 2, "-38.8 \u00b1 0.5"},
             Row{Figure::reading(-38.83, 0.12), 2, "-38.83 \u00b1 0.12"},
             Row{Figure::reading(983.78981, 0.0025), 2, "983.7898 \u00b1 0.0025"},
             Row{Figure::reading(1234.5, 35.0), 2, "1234 \u00b1 35"},
             Row{Figure::reading(-0.001, 0.3), 2, "0.0 \u00b1 0.3"},
             Row{Figure::below(-51.234), 2, "< -51.23"},
             Row{Figure::above(51.234), 1, "> 51.2"},
             Row{Figure::unmeasurable(), 2, "cannot be measured at this frequency"},
         }) {
        EXPECT_EQ(figureText(r.f, r.decimals), r.text);
    }
}

TEST(MeasurementText, JsonCarriesUncertaintiesNullsBoundsAndNotesUnderAnyLocale) {
    // A locale with a decimal comma, where there is one; the text must not change.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const std::string json = measurementJson(handMade(), "dir/\"odd\"\\name.TZA");
    std::setlocale(LC_ALL, "C");
    for (const char* part : {
             "{\"file\": \"dir/\\\"odd\\\"\\\\name.TZA\", \"rate_hz\": 20000.000, \"samples\": "
             "1024, \"clipped\": false, \"fundamental_hz\": 983.78980, \"fundamental_hz_u\": "
             "0.00250, \"fundamental_bin\": 50.370040, \"fundamental_bin_u\": 0.000130",
             "\"thd_db\": -38.83, \"thd_db_u\": 0.48",
             "\"sfdr_db\": \"> 44.00\", \"sfdr_db_u\": null",
             "{\"order\": 2, \"hz\": 1967.578, \"bin\": 100.7400",
             "\"dbc\": -40.004, \"dbc_u\": 0.120}",
             "{\"order\": 3, \"hz\": 2951.367",
             "\"dbc\": null, \"dbc_u\": null}",
             "\"dbc\": \"< -44.00\", \"dbc_u\": null}], \"other_lines\": [{\"hz\": 6508.789, "
             "\"bin\": 333.2500, \"dbc\": -32.10, \"dbc_u\": 0.40}]",
             "\"notes\": [\"h3 cannot be measured: a line at 2950.0 Hz is too close\"]}",
         }) {
        EXPECT_NE(json.find(part), std::string::npos) << part << "\nin " << json;
    }
    Measurement m = handMade();
    m.rateHz.reset();
    m.fundamentalHz.reset();
    m.thdDb = Figure::unmeasurable();
    const std::string unknown = measurementJson(m, "W.W01");
    EXPECT_NE(unknown.find("\"rate_hz\": null"), std::string::npos);
    EXPECT_NE(unknown.find("\"fundamental_hz\": null, \"fundamental_hz_u\": null"),
              std::string::npos);
    EXPECT_NE(unknown.find("\"thd_db\": null, \"thd_db_u\": null"), std::string::npos);
}

// A file name that is not UTF-8 (a Latin-1 e acute, a lone continuation byte, an
// overlong form, a surrogate) still makes valid JSON: each bad byte becomes U+FFFD.
TEST(MeasurementText, NamesThatAreNotUtf8BecomeValidUtf8) {
    struct Row {
        std::string raw;
        std::string valid;
    };
    for (const Row& r : {
             Row{"caf\xe9.wav", "caf\xef\xbf\xbd.wav"},
             Row{"caf\xc3\xa9.wav", "caf\xc3\xa9.wav"},
             Row{"\x80x", "\xef\xbf\xbdx"},
             Row{"\xc0\xafx", "\xef\xbf\xbd\xef\xbf\xbdx"},
             Row{"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
             Row{"\xf0\x9f\x8e\xb5", "\xf0\x9f\x8e\xb5"},
             Row{"\xe2\x82", "\xef\xbf\xbd\xef\xbf\xbd"},
         }) {
        EXPECT_EQ(validUtf8(r.raw), r.valid);
    }
    EXPECT_NE(measurementJson(handMade(), "caf\xe9.wav").find("\"caf\xef\xbf\xbd.wav\""),
              std::string::npos);
}

TEST(MeasurementText, TableGivesHzFirstEachFigureWithItsUncertaintyAndTheNotes) {
    const std::string table = measurementTable(handMade(), "A.TZA");
    EXPECT_EQ(
        table.substr(0, table.find("order")),
        "file: A.TZA\n"
        "rate: 20000.000 Hz\n"
        "samples: 1024\n"
        "clipped: no\n"
        "fundamental: 983.7898 \u00b1 0.0025 Hz (bin 50.37004 \u00b1 0.00013), -0.5000 \u00b1 "
        "0.0021 dBFS\n"
        "dc: 127.496 \u00b1 0.016 counts\n"
        "thd: -38.8 \u00b1 0.5 dB (1.14 \u00b1 0.06 %)\n"
        "snr: 48.10 \u00b1 0.20 dB\n"
        "sinad: 29.00 \u00b1 0.10 dB\n"
        "sfdr: > 44.00 dB\n"
        "enob (tone): 4.525 \u00b1 0.017 bits\n"
        "enob (8-bit full scale): 4.610 \u00b1 0.017 bits\n");
    EXPECT_NE(table.find("    2        1967.6      100.7  -40.00 \u00b1 0.12\n"), std::string::npos)
        << table;
    EXPECT_NE(table.find("    3        2951.4      151.1  cannot be measured at this frequency\n"),
              std::string::npos);
    EXPECT_NE(table.find("    9        8854.1      453.3  < -44.00\n"), std::string::npos);
    EXPECT_NE(table.find("other lines      hz        bin  dbc\n             6508.8      333.2  "
                         "-32.1 \u00b1 0.4\n"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("note: h3 cannot be measured: a line at 2950.0 Hz is too close\n"),
              std::string::npos);
}

} // namespace
} // namespace zentrova::measure

namespace zentrova::measure {
namespace {

// A percentage's bound shows two significant figures: never "< 0.0000 %", nor four
// decimals past a large one; a level's bound keeps its decimals.
TEST(FigureText, APercentagesBoundShowsTwoSignificantFigures) {
    const struct {
        Figure figure;
        bool ratio;
        const char* text;
    } cases[] = {
        {Figure::below(0.0000312), true, "< 0.000031"},
        {Figure::below(123.5525), true, "< 124"},
        {Figure::above(0.05), true, "> 0.050"},
        {Figure::below(-101.8126), false, "< -101.81"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(figureText(c.figure, c.ratio ? 4 : 2, c.ratio), c.text) << c.text;
    }
}

} // namespace
} // namespace zentrova::measure
