#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/run_program.h"
#include "tests/support/played_rates.h"
#include "tests/support/temp_dir.h"
#include "zentrova_version.h"

namespace zentrova::app {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;

const std::string kOwnName = "12152001143005.TZA";

// An own file: header, the samples one byte each, CR LF.
std::string ownFile(const std::string& unitAndRates, const std::vector<int>& samples) {
    std::string bytes = "ZENTROVA" + unitAndRates + "AAAAAA";
    for (int s : samples) {
        bytes += static_cast<char>(s);
    }
    return bytes + "\r\n";
}

// A Marvix file: header, then per sample a byte that is ignored and the value.
std::string marvixFile(const std::vector<int>& samples) {
    std::string bytes(20, 'M');
    for (int s : samples) {
        bytes += '\xEE';
        bytes += static_cast<char>(s);
    }
    return bytes + "\r\n";
}

std::vector<int> ramp(int count, int start) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) {
        v.push_back((start + i) % 256);
    }
    return v;
}

// A full-scale sine around the mid value at frequency index 50.
std::vector<int> sine50() {
    std::vector<int> v;
    for (int n = 0; n < 1024; ++n) {
        v.push_back(static_cast<int>(
            std::lround(127.5 + 127.5 * std::sin(2 * std::numbers::pi * 50 * n / 1024))));
    }
    return v;
}

// A tone at a fractional bin with its second harmonic 30 dB down, around `dc`, with a
// little noise, rounded to counts.
std::vector<int> toneBatch(double bin, double amplitude, double dc, unsigned seed) {
    std::mt19937 gen(seed);
    std::normal_distribution<double> noise(0.0, 0.5);
    const double second = amplitude * std::pow(10.0, -30.0 / 20.0);
    std::vector<int> v;
    for (int n = 0; n < 1024; ++n) {
        const double angle = 2 * std::numbers::pi * bin * n / 1024;
        v.push_back(static_cast<int>(std::lround(dc + amplitude * std::cos(angle + 0.4) +
                                                 second * std::cos(2 * angle + 1.1) + noise(gen))));
    }
    return v;
}

// The value text of `key` in a JSON object's text, from after "key": to the next
// comma or brace.
std::string jsonValue(const std::string& object, const std::string& key) {
    const std::string marker = "\"" + key + "\": ";
    const auto at = object.find(marker);
    if (at == std::string::npos) {
        return "(missing)";
    }
    const auto from = at + marker.size();
    return object.substr(from, object.find_first_of(",}", from) - from);
}

// The keys of the outermost objects' members, in order, skipping nested ones.
std::vector<std::string> topKeys(const std::string& object) {
    std::vector<std::string> keys;
    int depth = 0;
    for (std::size_t i = 0; i < object.size(); ++i) {
        const char c = object[i];
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == '"') {
            const auto end = object.find('"', i + 1);
            if (depth == 1 && object.compare(end + 1, 1, ":") == 0) {
                keys.push_back(object.substr(i + 1, end - i - 1));
            }
            i = end;
        }
    }
    return keys;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        names.insert(e.path().filename().string());
    }
    return names;
}

class AnalyseTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.write(kOwnName, ownFile("101000", ramp(2048, 0)));
        files.write("15CE3007.W01", marvixFile(ramp(2048, 100)));
        files.write("SHORT.W01", marvixFile(ramp(1015, 0)));    // 2052 bytes: no whole batch
        files.write("15D03007.W01", marvixFile(ramp(1024, 0))); // month code 13
        files.write("NOTES.TXT", "notes\r\n");
        files.write("EMPTY.W01", "");
        before = filesIn(files.path());
    }

    void addFile(const std::string& name, const std::string& bytes) {
        files.write(name, bytes);
        before.insert(name);
    }

    // Runs the tool in an empty working folder and checks that it wrote nothing.
    ProgramRun analyse(const std::vector<std::string>& args) {
        std::vector<std::string> full;
        for (const auto& a : args) {
            full.push_back(fs::exists(files / a) ? (files / a).string() : a);
        }
        ProgramRun run = testing::runProgram(ZENTROVA_ANALYSE, full, work.path());
        EXPECT_TRUE(fs::is_empty(work.path()));
        EXPECT_EQ(filesIn(files.path()), before);
        return run;
    }

    std::vector<double> spectrum(const std::vector<std::string>& args) {
        const ProgramRun run = analyse(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const auto rows = lines(run.out);
        EXPECT_EQ(rows.size(), 1024u);
        EXPECT_EQ(rows.at(0), "bin,magnitude");
        std::vector<double> values{0.0}; // values[bin] as the engine indexes them (1 holds DC)
        for (std::size_t bin = 1; bin < rows.size(); ++bin) {
            const auto comma = rows[bin].find(',');
            EXPECT_EQ(rows[bin].substr(0, comma), std::to_string(bin - 1)) << "bins count from 0";
            values.push_back(std::strtod(rows[bin].c_str() + comma + 1, nullptr));
        }
        return values;
    }

    testing::TempDir files;
    testing::TempDir work;
    std::set<std::string> before;
};

TEST_F(AnalyseTest, DescribeGivesEachFileItsCountDescriptionsAndScale) {
    const ProgramRun run = analyse({"describe", kOwnName, "15CE3007.W01", "NOTES.TXT"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "file: 12152001143005.TZA\n"
              "bytes: 2068\n"
              "details: Source = P-Zentrova  15DEC2001 14:30:05 Norm\n"
              "selection: Source = P-Zentrova  15DEC2001 14:30:05 Norm\n"
              "activation: Source = P-Zentrova  15DEC2001 14:30:05 Normal\n"
              "scale: 1\n"
              "\n"
              "file: 15CE3007.W01\n"
              "bytes: 4116\n"
              "details: Source = Marvix or P-Marvix 15DEC01 14:30.07\n"
              "selection: Source = Marvix or P-Marvix 15DEC01 14:30.07 - Frequency Scale Not "
              "Quantifyable\n"
              "activation: Source = Marvix or P-Marvix 15DEC01 14:30.07   Frequency Scale Not "
              "Quantifyable\n"
              "scale: hidden\n"
              "\n"
              "file: NOTES.TXT\n"
              "bytes: 5\n"
              "details: Last selected file source unknown\n"
              "selection: Last selected file source unknown\n"
              "activation: Source unknown - Frequency Scale Not Quantifyable\n"
              "scale: hidden\n");
}

TEST_F(AnalyseTest, SamplesOfABatchAsItsSlotPlaysIt) {
    std::vector<int> secondBytes; // bytes 2, 4, 6 ... of the own file's ramp 0, 1, 2 ...
    for (int i = 1; i <= 1024; ++i) {
        secondBytes.push_back((2 * i - 1) % 256);
    }
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::vector<int> expected;
    } cases[] = {
        {"own file, first batch, one byte each", {"samples", kOwnName}, ramp(1024, 0)},
        {"own file, second batch", {"samples", kOwnName, "--batch", "1"}, ramp(1024, 1024)},
        {"own file as slot 2 given", {"samples", "--slot", "2", kOwnName}, ramp(1024, 0)},
        {"own file through All: every second byte", {"samples", kOwnName, "--slot=3"}, secondBytes},
        {"Marvix file, second batch", {"samples", "15CE3007.W01", "--batch=1"}, ramp(1024, 1124)},
        {"Marvix file in the QDK slot",
         {"samples", "15CE3007.W01", "--slot", "1"},
         ramp(1024, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = analyse(c.args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        std::vector<int> got;
        for (const auto& line : lines(run.out)) {
            got.push_back(std::stoi(line));
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(AnalyseTest, SpectrumOfASineHasItsPeakAtTheSineBin) {
    addFile("SINE.W01", marvixFile(sine50()));
    const auto values = spectrum({"spectrum", "SINE.W01"});
    ASSERT_EQ(values.size(), 1024u);
    EXPECT_NEAR(values[1], 65280.0, 200.0); // the mid value 127.5 as constant term
    EXPECT_NEAR(values[51], 32650.0, 200.0);
    EXPECT_NEAR(values[50], 16424.0, 200.0);
    EXPECT_NEAR(values[52], 16424.0, 200.0);
    for (int bin = 3; bin <= 512; ++bin) {
        if (bin < 49 || bin > 53) {
            ASSERT_LT(values[bin], 200.0) << bin;
        }
    }
}

TEST_F(AnalyseTest, AmplifiedSpectrumIsClippedInTheLowerHalfOnly) {
    addFile("SINE.W01", marvixFile(sine50()));
    const auto plain = spectrum({"spectrum", "SINE.W01"});
    const auto clipped = spectrum({"spectrum", "SINE.W01", "--amplify"});
    ASSERT_EQ(clipped.size(), 1024u);
    for (int bin = 1; bin <= 1023; ++bin) {
        const double expected = bin <= 512 ? std::min(plain[bin], 3465.0) : plain[bin];
        ASSERT_EQ(clipped[bin], expected) << bin;
    }
    EXPECT_EQ(clipped[51], 3465.0);
    EXPECT_GT(clipped[975], 3465.0); // the mirror of the sine, above the scanned half
}

TEST_F(AnalyseTest, SpectrumTakesTheBatchAndLayoutOfItsSlot) {
    addFile("SINE.TZA", ownFile("101000", [] {
                auto v = sine50();
                v.resize(2048, 0);
                return v;
            }()));
    const auto ownSlot = spectrum({"spectrum", "SINE.TZA"});
    EXPECT_NEAR(ownSlot[51], 32650.0, 200.0);
    const auto zeros = spectrum({"spectrum", "SINE.TZA", "--batch", "1"});
    for (int bin = 1; bin <= 1023; ++bin) {
        ASSERT_EQ(zeros[bin], 0.0) << bin;
    }
    // Through "All" every second sample plays: the sine comes out at twice its frequency.
    const auto allSlot = spectrum({"spectrum", "SINE.TZA", "--slot", "3"});
    ASSERT_EQ(allSlot.size(), 1024u);
    EXPECT_EQ(std::max_element(allSlot.begin() + 3, allSlot.begin() + 513) - allSlot.begin(), 101);
}

// The window's CSV: the same values as the plain output, at the frequencies and times of
// the rate the file's description gives (the own file: P-Zentrova Normal, 1.15 MHz).
TEST_F(AnalyseTest, CsvHasTheWindowsColumnsAndHeader) {
    addFile("12152001143006.TZA", ownFile("101000", sine50()) + std::string(1024, '\x80'));
    const auto plain = spectrum({"spectrum", "12152001143006.TZA"});
    const ProgramRun run = analyse({"spectrum", "12152001143006.TZA", "--csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto rows = lines(run.out);
    ASSERT_EQ(rows.size(), 2u + 512u);
    EXPECT_EQ(rows[0].rfind("# 12152001143006.TZA, rate 1150000 Hz, batch 1024 samples, ", 0), 0u)
        << rows[0];
    EXPECT_EQ(rows[1], "frequency_hz,magnitude");
    for (int bin = 1; bin <= 512; ++bin) {
        const std::string& row = rows[static_cast<std::size_t>(bin + 1)];
        const auto comma = row.find(',');
        ASSERT_NEAR(std::stod(row.substr(0, comma)), (bin - 1) * 1150000.0 / 1024, 1e-3) << row;
        ASSERT_DOUBLE_EQ(std::stod(row.substr(comma + 1)), plain[static_cast<std::size_t>(bin)]);
    }

    const ProgramRun samples = analyse({"samples", "15CE3007.W01", "--csv", "--batch=1"});
    ASSERT_EQ(samples.exitCode, 0) << samples.err;
    const auto sampleRows = lines(samples.out);
    ASSERT_EQ(sampleRows.size(), 2u + 1024u);
    EXPECT_EQ(sampleRows[0].rfind("# 15CE3007.W01, rate unknown, batch 1024 samples, ", 0), 0u);
    EXPECT_EQ(sampleRows[1], "index,time_s,value");
    EXPECT_EQ(sampleRows[2], "1,," + std::to_string(1124 % 256));
    EXPECT_EQ(sampleRows[1025], "1024,," + std::to_string((1124 + 1023) % 256));
}

// The window reads played batches at these same rates (tests/core/shown_batch_test.cpp).
TEST_F(AnalyseTest, CsvRateIsTheOneEachSlotPlaysTheFileAt) {
    for (const auto& r : testing::playedRates()) {
        addFile(r.name, testing::playedFile(r));
        const ProgramRun run =
            analyse({"spectrum", r.name, "--csv", "--slot", std::to_string(r.slot)});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string rate =
            r.rate == 0 ? "rate unknown" : "rate " + std::to_string(std::lround(r.rate)) + " Hz";
        EXPECT_EQ(lines(run.out).at(0).rfind("# " + std::string(r.name) + ", " + rate + ", ", 0),
                  0u)
            << lines(run.out).at(0) << " (slot " << r.slot << ")";
    }
}

// Amplified, the CSV keeps the analysis' values and says the display was amplified.
TEST_F(AnalyseTest, AmplifiedCsvHasTheValuesBeforeClipping) {
    addFile("12152001143006.TZA", ownFile("101000", sine50()));
    const auto plain = spectrum({"spectrum", "12152001143006.TZA"});
    ASSERT_GT(plain[51], 3465);
    const ProgramRun run = analyse({"spectrum", "12152001143006.TZA", "--csv", "--amplify"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto rows = lines(run.out);
    ASSERT_EQ(rows.size(), 2u + 512u);
    const std::string note = ", display amplified (values before clipping)";
    ASSERT_GT(rows[0].size(), note.size());
    EXPECT_EQ(rows[0].substr(rows[0].size() - note.size()), note) << rows[0];
    EXPECT_DOUBLE_EQ(std::stod(rows[52].substr(rows[52].find(',') + 1)), plain[51]);
    const ProgramRun clear = analyse({"spectrum", "12152001143006.TZA", "--csv"});
    EXPECT_EQ(lines(clear.out).at(0).find("amplified"), std::string::npos);
}

TEST_F(AnalyseTest, MeasureJsonGivesEachFileItsFiguresWithTheRateOfItsDescription) {
    addFile("12152001143007.TZA", ownFile("101000", toneBatch(50.37, 100.0, 120.0, 1)));
    std::vector<int> marvix = toneBatch(80.2, 60.0, 128.0, 2);
    addFile("15CE3008.W01", marvixFile(marvix));
    const ProgramRun run = analyse({"measure", "--json", "12152001143007.TZA", "15CE3008.W01"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto rows = lines(run.out);
    ASSERT_EQ(rows.size(), 4u) << run.out;
    EXPECT_EQ(rows[0], "[");
    EXPECT_EQ(rows[3], "]");
    ASSERT_EQ(rows[1].back(), ',');
    const std::string own = rows[1].substr(0, rows[1].size() - 1);
    const std::string unknown = rows[2];
    const std::vector<std::string> keys{"file",
                                        "rate_hz",
                                        "samples",
                                        "clipped",
                                        "fundamental_hz",
                                        "fundamental_hz_u",
                                        "fundamental_bin",
                                        "fundamental_bin_u",
                                        "fundamental_dbfs",
                                        "fundamental_dbfs_u",
                                        "dc",
                                        "dc_u",
                                        "thd_db",
                                        "thd_db_u",
                                        "thd_percent",
                                        "thd_percent_u",
                                        "snr_db",
                                        "snr_db_u",
                                        "sinad_db",
                                        "sinad_db_u",
                                        "sfdr_db",
                                        "sfdr_db_u",
                                        "enob_bits",
                                        "enob_bits_u",
                                        "enob_full_scale_bits",
                                        "enob_full_scale_bits_u",
                                        "floor_dbc",
                                        "harmonics",
                                        "other_lines",
                                        "notes"};
    EXPECT_EQ(topKeys(own), keys);
    EXPECT_EQ(topKeys(unknown), keys);

    EXPECT_EQ(jsonValue(own, "file"), "\"12152001143007.TZA\"");
    EXPECT_EQ(jsonValue(own, "rate_hz"), "1150000.000");
    EXPECT_EQ(jsonValue(own, "samples"), "1024");
    const double bin = std::stod(jsonValue(own, "fundamental_bin"));
    EXPECT_NEAR(bin, 50.37, 0.01);
    EXPECT_NEAR(std::stod(jsonValue(own, "fundamental_hz")), bin * 1150000.0 / 1024, 0.01);
    EXPECT_NEAR(std::stod(jsonValue(own, "fundamental_dbfs")), 20 * std::log10(100 / 127.5), 0.2);
    EXPECT_NEAR(std::stod(jsonValue(own, "dc")), 120.0, 0.1);
    EXPECT_NEAR(std::stod(jsonValue(own, "thd_db")), -30.0,
                4.0 * std::stod(jsonValue(own, "thd_db_u")));
    EXPECT_NEAR(std::stod(jsonValue(own, "sfdr_db")), 30.0,
                4.0 * std::stod(jsonValue(own, "sfdr_db_u")));
    EXPECT_NE(own.find("\"harmonics\": [{\"order\": 2, \"hz\": 1131"), std::string::npos) << own;
    EXPECT_NE(own.find("\"bin\": 100.7"), std::string::npos) << own;
    EXPECT_EQ(jsonValue(own, "notes"), "[]");
    EXPECT_EQ(own.find("nan"), std::string::npos);

    EXPECT_EQ(jsonValue(unknown, "rate_hz"), "null");
    EXPECT_EQ(jsonValue(unknown, "fundamental_hz"), "null");
    EXPECT_NEAR(std::stod(jsonValue(unknown, "fundamental_bin")), 80.2, 0.01);
    EXPECT_NE(unknown.find("\"order\": 2, \"hz\": null, \"bin\": 160."), std::string::npos) << unknown;
    EXPECT_NE(unknown.find("\"hz\": null"), std::string::npos);
    EXPECT_EQ(unknown.find("\"hz\": 1"), std::string::npos);
}

TEST_F(AnalyseTest, MeasureTableTakesTheBatchAskedForFromEachFile) {
    std::vector<int> two = toneBatch(50.37, 100.0, 127.5, 3);
    const std::vector<int> second = toneBatch(200.81, 90.0, 127.5, 4);
    two.insert(two.end(), second.begin(), second.end());
    addFile("12152001143008.TZA", ownFile("101000", two));
    const ProgramRun first = analyse({"measure", "12152001143008.TZA"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out.rfind("file: 12152001143008.TZA\nrate: 1150000.000 Hz\nsamples: 1024\n"
                              "clipped: no\nfundamental: 5656",
                              0),
              0u)
        << first.out;
    EXPECT_NE(first.out.find(" Hz (bin 50.37"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\norder "), std::string::npos);

    const ProgramRun both =
        analyse({"measure", "12152001143008.TZA", "--batch=1", "12152001143008.TZA"});
    ASSERT_EQ(both.exitCode, 0) << both.err;
    const auto blank = both.out.find("\n\nfile: 12152001143008.TZA\n");
    ASSERT_NE(blank, std::string::npos) << both.out;
    EXPECT_NE(both.out.find("(bin 200.8"), std::string::npos) << both.out;
    EXPECT_EQ(both.out.find("(bin 50.3"), std::string::npos) << both.out;
    EXPECT_EQ(both.out.substr(0, blank + 1), both.out.substr(blank + 2));
}

TEST_F(AnalyseTest, MeasureGoesOnAfterAFileWithNothingToMeasure) {
    addFile("12152001143009.TZA", ownFile("101000", std::vector<int>(1024, 128)));
    addFile("12152001143010.TZA", ownFile("101000", toneBatch(50.37, 100.0, 127.5, 5)));
    const ProgramRun run =
        analyse({"measure", "GONE.TZA", "12152001143009.TZA", "12152001143010.TZA", "--json"});
    EXPECT_EQ(run.exitCode, 1);
    const auto problems = lines(run.err);
    ASSERT_EQ(problems.size(), 2u) << run.err;
    EXPECT_NE(problems[0].find("GONE.TZA"), std::string::npos);
    EXPECT_NE(problems[1].find("12152001143009.TZA: no tone"), std::string::npos) << problems[1];
    // One object per file read: the silent batch's has every figure null and says why.
    const auto rows = lines(run.out);
    ASSERT_EQ(rows.size(), 4u) << run.out;
    EXPECT_EQ(jsonValue(rows[1], "file"), "\"12152001143009.TZA\"");
    EXPECT_EQ(jsonValue(rows[1], "fundamental_bin"), "null");
    EXPECT_EQ(jsonValue(rows[1], "thd_db"), "null");
    EXPECT_EQ(jsonValue(rows[1], "floor_dbc"), "null");
    EXPECT_NE(rows[1].find("\"notes\": [\"no tone"), std::string::npos) << rows[1];
    EXPECT_EQ(jsonValue(rows[2], "file"), "\"12152001143010.TZA\"");

    const ProgramRun none = analyse({"measure", "GONE.TZA", "--json"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, "[]\n");
}

TEST_F(AnalyseTest, HelpGoesToStandardOutput) {
    const ProgramRun run = analyse({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind("Usage: zentrova-analyse describe FILE...", 0), 0u);
    EXPECT_EQ(run.err, "");
}

TEST_F(AnalyseTest, VersionWithAnyCommandOrNone) {
    const std::string version = std::string("zentrova-analyse ") + ZENTROVA_VERSION + "\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, {"describe", "--version"},
          {"spectrum", "GONE.TZA", "--version", "--csv"}, {"capture", "--port=sim", "--version"},
          {"--version", "--no-such-option"}}) {
        const ProgramRun run = analyse(args);
        EXPECT_EQ(run.exitCode, 0) << args.back();
        EXPECT_EQ(run.out, version);
        EXPECT_EQ(run.err, "");
    }
    // After "--" it is a file's name.
    const ProgramRun file = analyse({"describe", "--", "--version"});
    EXPECT_EQ(file.exitCode, 1);
    EXPECT_NE(file.err.find("--version"), std::string::npos) << file.err;
}

TEST_F(AnalyseTest, ProblemsGiveOneLineOnStandardErrorAndAnExitCode) {
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* mentions;
    } cases[] = {
        {{"describe", "GONE.TZA"}, 1, "GONE.TZA"},
        {{"describe", "15D03007.W01"}, 1, "Subscript out of range: month code 13 in 15D03007.W01"},
        {{"samples", "GONE.TZA"}, 1, "GONE.TZA"},
        {{"samples", "SHORT.W01"}, 1, "SHORT.W01 has no batch 0"},
        {{"samples", "EMPTY.W01"}, 1, "EMPTY.W01 has no batch 0"},
        {{"samples", kOwnName, "--batch", "2"}, 1, "has no batch 2"},
        {{"spectrum", "15CE3007.W01", "--batch", "2"}, 1, "has no batch 2"},
        {{"spectrum", kOwnName, "--slot", "0", "--batch", "1"}, 1, "has no batch 1"},
        {{}, 2, "no command"},
        {{"transform", kOwnName}, 2, "unknown command transform"},
        {{"describe"}, 2, "at least one file"},
        {{"describe", kOwnName, "--slot", "2"}, 2, "describe takes no"},
        {{"samples"}, 2, "exactly one file"},
        {{"samples", kOwnName, "NOTES.TXT"}, 2, "exactly one file"},
        {{"samples", kOwnName, "--slot", "4"}, 2, "--slot needs a whole number from 0 to 3"},
        {{"samples", kOwnName, "--slot"}, 2, "--slot needs a value"},
        {{"spectrum", kOwnName, "--batch", "-1"}, 2, "--batch needs a whole number"},
        {{"spectrum", kOwnName, "--batch=1x"}, 2, "--batch needs a whole number"},
        {{"samples", kOwnName, "--batch", "99999999999"}, 2, "--batch needs a whole number"},
        {{"samples", kOwnName, "--amplify"}, 2, "--amplify belongs to spectrum"},
        {{"samples", kOwnName, "--frobnicate"}, 2, "unknown option --frobnicate"},
        {{"measure", "SHORT.W01"}, 1, "SHORT.W01 has no batch 0"},
        {{"measure", kOwnName, "--batch", "2"}, 1, "has no batch 2"},
        {{"measure"}, 2, "measure needs at least one file"},
        {{"measure", kOwnName, "--csv"}, 2, "measure takes no"},
        {{"measure", kOwnName, "--amplify"}, 2, "measure takes no"},
        {{"spectrum", kOwnName, "--json"}, 2, "--json belongs to measure"},
        {{"describe", kOwnName, "--json"}, 2, "--json belongs to measure"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.args) {
            shown += a + " ";
        }
        SCOPED_TRACE(shown);
        const ProgramRun run = analyse(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
    }
}

TEST_F(AnalyseTest, DescribeGoesOnAfterAFileThatFails) {
    const ProgramRun run = analyse({"describe", "GONE.TZA", "NOTES.TXT"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(lines(run.err).size(), 1u);
    EXPECT_EQ(run.out.rfind("file: NOTES.TXT\nbytes: 5\n", 0), 0u);
}

} // namespace
} // namespace zentrova::app
