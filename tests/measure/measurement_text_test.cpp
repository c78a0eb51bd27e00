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
    m.fundamentalBin = 50.37004;
    m.fundamentalHz = 983.7898;
    m.fundamentalDbfs = -0.5;
    m.dc = 127.496;
    m.thdDb = {-29.03, Bound::Reading};
    m.thdPercent = {3.5318, Bound::Reading};
    m.snrDb = {48.1, Bound::Reading};
    m.sinadDb = {29.0, Bound::Reading};
    m.sfdrDb = {-(-30.004), Bound::Reading};
    m.enobBits = {4.5249, Bound::Reading};
    m.floorDbc = -44.0;
    for (int k = 2; k <= 9; ++k) {
        Harmonic h{k, 50.37 * k, 50.37 * k * 20000.0 / 1024, Figure{-44.0, Bound::Below}};
        m.harmonics.push_back(h);
    }
    m.harmonics[0].dbc = Figure{-30.004, Bound::Reading};
    m.harmonics[1].dbc.reset();
    return m;
}

TEST(MeasurementText, FiguresAndBoundsWithTheirDigits) {
    EXPECT_EQ(figureText({-30.004, Bound::Reading}, 2), "-30.00");
    EXPECT_EQ(figureText({-0.001, Bound::Reading}, 2), "0.00");
    EXPECT_EQ(figureText({-51.234, Bound::Below}, 2), "< -51.23");
    EXPECT_EQ(figureText({51.234, Bound::Above}, 1), "> 51.2");
    EXPECT_EQ(hzDecimals(20000.0, 1024), 3); // 0.0020 Hz a ten-thousandth of a bin
    EXPECT_EQ(hzDecimals(312.5, 1024), 5);
    EXPECT_EQ(hzDecimals(1e9, 1024), 0);
}

TEST(MeasurementText, JsonHasTheKeysNullsAndBoundsUnderAnyLocale) {
    // A locale with a decimal comma, where there is one; the text must not change.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    Measurement m = handMade();
    const std::string json = measurementJson(m, "dir/\"odd\"\\name.TZA");
    std::setlocale(LC_ALL, "C");
    const std::string start =
        "{\"file\": \"dir/\\\"odd\\\"\\\\name.TZA\", \"rate_hz\": 20000.000, \"samples\": 1024, "
        "\"fundamental_bin\": 50.3700, \"fundamental_hz\": 983.790, \"fundamental_dbfs\": "
        "-0.50, \"dc\": 127.50, \"thd_db\": -29.03, \"thd_percent\": 3.5318, \"snr_db\": "
        "48.10, \"sinad_db\": 29.00, \"sfdr_db\": 30.00, \"enob_bits\": 4.52, \"harmonics\": "
        "[{\"order\": 2, \"bin\": 100.7400, \"hz\": 1967.578, \"dbc\": -30.00}, ";
    EXPECT_EQ(json.substr(0, start.size()), start);
    EXPECT_NE(json.find("{\"order\": 3, \"bin\": 151.1100, \"hz\": 2951.367, \"dbc\": null}"),
              std::string::npos);
    EXPECT_NE(json.find("{\"order\": 9, \"bin\": 453.3300, \"hz\": 8854.102, \"dbc\": \"< "
                        "-44.00\"}]}"),
              std::string::npos);

    m.rateHz.reset();
    m.fundamentalHz.reset();
    for (Harmonic& h : m.harmonics) {
        h.hz.reset();
    }
    m.thdDb = {-44.0, Bound::Below};
    m.sfdrDb = {44.0, Bound::Above};
    const std::string unknown = measurementJson(m, "W.W01");
    EXPECT_NE(unknown.find("\"rate_hz\": null"), std::string::npos);
    EXPECT_NE(unknown.find("\"fundamental_hz\": null"), std::string::npos);
    EXPECT_NE(unknown.find("\"thd_db\": \"< -44.00\""), std::string::npos);
    EXPECT_NE(unknown.find("\"sfdr_db\": \"> 44.00\""), std::string::npos);
    EXPECT_NE(unknown.find("\"bin\": 100.7400, \"hz\": null"), std::string::npos);
}

TEST(MeasurementText, TableShowsEachFigureAndAHarmonicLinePerOrder) {
    const std::string table = measurementTable(handMade(), "A.TZA");
    EXPECT_EQ(table.substr(0, table.find("order")),
              "file: A.TZA\n"
              "rate: 20000.000 Hz\n"
              "samples: 1024\n"
              "fundamental: bin 50.3700, 983.790 Hz, -0.50 dBFS\n"
              "dc: 127.50 counts\n"
              "thd: -29.03 dB (3.5318 %)\n"
              "snr: 48.10 dB\n"
              "sinad: 29.00 dB\n"
              "sfdr: 30.00 dB\n"
              "enob: 4.52 bits\n");
    EXPECT_NE(table.find("    2   100.7400      1967.578     -30.00\n"), std::string::npos);
    EXPECT_NE(table.find("    3   151.1100      2951.367          -\n"), std::string::npos);
    EXPECT_NE(table.find("    9   453.3300      8854.102   < -44.00\n"), std::string::npos);
}

} // namespace
} // namespace zentrova::measure
