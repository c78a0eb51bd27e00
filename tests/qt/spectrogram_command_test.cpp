// zentrova-analyse spectrogram on made WAV files: a linear chirp lies in every row's
// strongest column of the PNG and of the CSV, with and without overlapping rows;
// tones switching on and off at known batches show exactly there; and what it refuses.

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "qt/spectrogram_picture.h"
#include "spectrogram/colour_map.h"
#include "spectrogram/hop_rows.h"
#include "tests/app/run_program.h"
#include "tests/support/temp_dir.h"

namespace zentrova::qt::testing {
namespace {

using zentrova::testing::runProgram;
using zentrova::testing::TempDir;

constexpr double kRate = 48000.0;

void put(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

// A mono 16-bit PCM WAV file of the samples (full scale ±1.0).
std::string wav16(const std::vector<double>& samples, std::uint32_t rate) {
    const std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    put(out, 36 + data, 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2); // PCM
    put(out, 1, 2); // one channel
    put(out, rate, 4);
    put(out, rate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out += "data";
    put(out, data, 4);
    for (double s : samples) {
        const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        put(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)), 2);
    }
    return out;
}

std::vector<double> chirp() {
    std::vector<double> v(static_cast<std::size_t>(10 * kRate));
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        v[i] = 0.5 * std::sin(2 * std::numbers::pi * (1000.0 * t + 0.5 * 1900.0 * t * t));
    }
    return v;
}

// The chirp's line in the middle of a row starting at sample `start`.
double chirpLine(double start) {
    const double t = (start + 512.0) / kRate;
    return (1000.0 + 1900.0 * t) * 1024 / kRate;
}

int stepOf(QRgb colour) {
    static const std::map<QRgb, int> steps = [] {
        std::map<QRgb, int> s;
        const auto& map = spectrogram::ColourMap::viridis();
        for (int i = spectrogram::ColourMap::kSteps - 1; i >= 0; --i) {
            s[map.at(static_cast<double>(i) / (spectrogram::ColourMap::kSteps - 1))] = i;
        }
        return s;
    }();
    const auto it = steps.find(colour | 0xFF000000u);
    return it == steps.end() ? -1 : it->second;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<double> cellsOf(const std::string& line) {
    std::vector<double> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) {
        cells.push_back(std::stod(cell));
    }
    return cells;
}

class SpectrogramCommand : public ::testing::Test {
protected:
    zentrova::testing::ProgramRun analyse(std::vector<std::string> args) {
        args.insert(args.begin(), "spectrogram");
        return runProgram(ZENTROVA_ANALYSE, args, dir.path());
    }
    TempDir dir;
};

TEST_F(SpectrogramCommand, AChirpLiesInEveryRowOfThePictureAndTheCsv) {
    dir.write("chirp.wav", wav16(chirp(), 48000));
    for (const int hop : {1024, 256}) {
        const auto run =
            analyse({"chirp.wav", "--png", "chirp.png", "--csv", "--hop", std::to_string(hop)});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto rows = spectrogram::HopRows::rowsIn(480000, 1024, hop);
        ASSERT_LE(rows, 2000); // one picture row per row

        const QImage picture(QString::fromStdString((dir / "chirp.png").string()));
        const SpectrogramLayout layout = layoutAround(QSize(513, static_cast<int>(rows)));
        ASSERT_EQ(picture.size(), layout.size);
        for (int r = 0; r < rows; ++r) {
            int best = -1;
            int first = -1;
            int last = -1;
            for (int x = 0; x < 513; ++x) {
                const int step =
                    stepOf(picture.pixel(layout.plot.left() + x, layout.plot.top() + r));
                if (step > best) {
                    best = step;
                    first = last = x;
                } else if (step == best) {
                    last = x;
                }
            }
            const double expected = chirpLine(static_cast<double>(r) * hop);
            EXPECT_LE(std::abs(first - expected), 1.0) << "hop " << hop << " row " << r;
            EXPECT_LE(std::abs(last - expected), 1.0) << "hop " << hop << " row " << r;
        }

        const auto lines = linesOf(run.out);
        ASSERT_EQ(static_cast<std::int64_t>(lines.size()), rows + 2);
        EXPECT_TRUE(lines[0].starts_with("# chirp.wav, rate 48000 Hz, rows of 1024 samples every " +
                                         std::to_string(hop) + " samples"))
            << lines[0];
        EXPECT_TRUE(lines[1].starts_with("time_s,0,46.875,93.75,")) << lines[1];
        for (std::int64_t r = 0; r < rows; ++r) {
            const auto cells = cellsOf(lines[static_cast<std::size_t>(r + 2)]);
            ASSERT_EQ(cells.size(), 514u);
            EXPECT_NEAR(cells[0], static_cast<double>(r) * hop / kRate, 1e-6);
            const auto peak = std::max_element(cells.begin() + 1, cells.end()) - cells.begin() - 1;
            EXPECT_LE(std::abs(peak - chirpLine(static_cast<double>(r) * hop)), 1.0) << r;
            // -6 dBFS, less what the sweep spreads over a row and the window's scallop.
            EXPECT_NEAR(cells[static_cast<std::size_t>(peak) + 1], -6.0, 2.5) << r;
        }
    }
}

TEST_F(SpectrogramCommand, TonesSwitchingAtKnownBatchesShowExactlyThereFromAndCount) {
    // 40 batches: a 3 kHz tone (line 64) in batches 5..14, 12 kHz (line 256) in 10..29.
    std::vector<double> v(40 * 1024, 0.0);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const long batch = static_cast<long>(i / 1024);
        const double t = static_cast<double>(i) / kRate;
        if (batch >= 5 && batch < 15) {
            v[i] += 0.25 * std::sin(2 * std::numbers::pi * 3000.0 * t);
        }
        if (batch >= 10 && batch < 30) {
            v[i] += 0.25 * std::sin(2 * std::numbers::pi * 12000.0 * t);
        }
    }
    dir.write("switch.wav", wav16(v, 48000));
    const auto run =
        analyse({"switch.wav", "--csv", "--png", "switch.png", "--from", "2", "--count", "35"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The picture: 35 rows of 12 pixels each, every pixel of a row showing its batch.
    const QImage picture(QString::fromStdString((dir / "switch.png").string()));
    const SpectrogramLayout layout = layoutAround(QSize(513, 35 * 12));
    ASSERT_EQ(picture.size(), layout.size);
    const int bright = spectrogram::ColourMap::kSteps / 2;
    for (int y = 0; y < 35 * 12; ++y) {
        const long batch = y / 12 + 2;
        const auto shows = [&](int line) {
            return stepOf(picture.pixel(layout.plot.left() + line, layout.plot.top() + y)) > bright;
        };
        EXPECT_EQ(shows(64), batch >= 5 && batch < 15) << "pixel row " << y;
        EXPECT_EQ(shows(256), batch >= 10 && batch < 30) << "pixel row " << y;
    }
    const auto lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 37u);
    for (int r = 0; r < 35; ++r) {
        const long batch = r + 2;
        const auto cells = cellsOf(lines[static_cast<std::size_t>(r) + 2]);
        EXPECT_NEAR(cells[0], batch * 1024 / kRate, 1e-6);
        const bool low = batch >= 5 && batch < 15;
        const bool high = batch >= 10 && batch < 30;
        EXPECT_EQ(cells[65] > -20.0, low) << "batch " << batch << ": " << cells[65];
        EXPECT_EQ(cells[257] > -20.0, high) << "batch " << batch << ": " << cells[257];
        if (low) {
            EXPECT_NEAR(cells[65], -12.04, 0.1);
        }
    }
}

// The unit's own file: a header, then batches of 1024 one-byte samples (here P-Zentrova at
// its Normal rate, 1.15 MHz); each batch is a row, counted by batch number.
TEST_F(SpectrogramCommand, TheUnitsFilesAreDrawnBatchByBatch) {
    const auto batch = [](int line) {
        std::string bytes;
        for (int i = 0; i < 1024; ++i) {
            const double v = line == 0
                                 ? 127.5
                                 : 127.5 + 100.0 * std::sin(2 * std::numbers::pi * line * i / 1024);
            bytes += static_cast<char>(std::lround(v));
        }
        return bytes;
    };
    dir.write("12152001143005.TZA",
              "ZENTROVA101000AAAAAA" + batch(50) + batch(0) + batch(200) + batch(300) + "\r\n");
    const auto run = analyse({"12152001143005.TZA", "--csv", "--png", "unit.png", "--from", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[0].starts_with("# 12152001143005.TZA, rate 1150000 Hz, rows of 1024 samples "
                                     "every 1024 samples"))
        << lines[0];
    EXPECT_TRUE(lines[1].starts_with("batch,0,1123.046875,")) << lines[1];
    const int peaks[] = {-1, 200, 300};
    for (int r = 0; r < 3; ++r) {
        const auto cells = cellsOf(lines[static_cast<std::size_t>(r) + 2]);
        EXPECT_EQ(cells[0], r + 1);
        // From bin 2: a batch of 128s is half a count off the middle, which leaks into bin 1.
        const auto peak = std::max_element(cells.begin() + 3, cells.end()) - cells.begin() - 1;
        if (peaks[r] < 0) {
            EXPECT_LT(cells[static_cast<std::size_t>(peak) + 1], -100.0);
        } else {
            EXPECT_EQ(peak, peaks[r]);
            EXPECT_NEAR(cells[static_cast<std::size_t>(peak) + 1], 20 * std::log10(100.0 / 127.5),
                        0.1);
        }
    }
    // Three rows are drawn 134 pixels tall each: a picture of 400 or more, as every
    // picture of few rows is, so that its colour bar can be read.
    const QImage picture(QString::fromStdString((dir / "unit.png").string()));
    EXPECT_EQ(picture.size(), layoutAround(QSize(513, 3 * 134)).size);

    const auto hop = analyse({"12152001143005.TZA", "--csv", "--hop", "512"});
    EXPECT_EQ(hop.exitCode, 2);
    EXPECT_NE(hop.err.find("--hop belongs to WAV files"), std::string::npos) << hop.err;
}

TEST_F(SpectrogramCommand, SaysWhatItCannotDo) {
    dir.write("short.wav", wav16(std::vector<double>(3000, 0.0), 8000));
    struct Case {
        std::vector<std::string> args;
        int exit;
        const char* says;
    };
    const Case cases[] = {
        {{"short.wav"}, 2, "needs --png OUT, --csv or both"},
        {{"short.wav", "--csv", "--count", "0"}, 2, "--count needs a whole number from 1"},
        {{"short.wav", "--csv", "--hop", "0"}, 2, "--hop needs a whole number from 1"},
        {{"short.wav", "other.wav", "--csv"}, 2, "exactly one file"},
        {{"short.wav", "--csv", "--frobnicate"}, 2, "unknown option --frobnicate"},
        {{"missing.wav", "--csv"}, 1, "missing.wav"},
        {{"short.wav", "--csv", "--from", "5"}, 1, "has no row from batch 5"},
        {{"short.wav", "--csv", "--channel", "2"}, 1, "has no channel 2"},
    };
    for (const Case& c : cases) {
        const auto run = analyse(c.args);
        EXPECT_EQ(run.exitCode, c.exit) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out.png"));
    }
    // Two whole rows in 3000 samples; with a hop of 1000, two as well (0 and 1000).
    const auto run = analyse({"short.wav", "--csv", "--hop", "1000"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(linesOf(run.out).size(), 4u);
    const auto help = analyse({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--hop H"), std::string::npos);
    EXPECT_NE(help.out.find("up to 1000000"), std::string::npos);
}

} // namespace
} // namespace zentrova::qt::testing
