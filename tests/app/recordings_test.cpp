// Recordings out and in: export to WAV and sigrok sessions, and WAV files of every
// encoding analysed as the sample files they came from.

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "formats/little_endian.h"
#include "tests/app/run_program.h"
#include "tests/formats/wav_fixture.h"
#include "tests/formats/zip_reader.h"
#include "tests/support/temp_dir.h"

namespace zentrova::app {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;

const std::string kOwnName = "12152001143005.TZA"; // P-Zentrova at Normal: 1150000 Hz

// Three batches of a tone at bin 37 with its third harmonic, and a little of every
// value on the way, so that every byte value is likely to appear.
std::vector<unsigned char> toneSamples(int count) {
    std::vector<unsigned char> v;
    for (int n = 0; n < count; ++n) {
        const double angle = 2 * std::numbers::pi * 37 * n / 1024;
        const double x =
            127.5 + 100 * std::sin(angle) + 25 * std::sin(3 * angle + 0.3) + 2 * std::cos(0.7 * n);
        v.push_back(static_cast<unsigned char>(std::lround(x)));
    }
    return v;
}

std::string ownFile(const std::vector<unsigned char>& samples) {
    std::string bytes = "ZENTROVA101000AAAAAA";
    bytes.append(samples.begin(), samples.end());
    return bytes + "\r\n";
}

std::string marvixFile(const std::vector<unsigned char>& samples) {
    std::string bytes(20, 'M');
    for (const unsigned char s : samples) {
        bytes += '\xEE';
        bytes += static_cast<char>(s);
    }
    return bytes + "\r\n";
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool haveSigrokCli() {
    return std::system("command -v sigrok-cli >/dev/null 2>&1") == 0;
}

class RecordingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.write(kOwnName, ownFile(samples));
        files.write("15CE3007.W01", marvixFile(samples));
    }

    ProgramRun analyse(const std::vector<std::string>& args) {
        std::vector<std::string> full;
        for (const auto& a : args) {
            full.push_back(fs::exists(files / a) ? (files / a).string() : a);
        }
        return testing::runProgram(ZENTROVA_ANALYSE, full, work.path());
    }

    std::string ok(const std::vector<std::string>& args) {
        const ProgramRun run = analyse(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        return run.out;
    }

    std::string out(const std::string& name) const { return (work / name).string(); }

    const std::vector<unsigned char> samples = toneSamples(3 * 1024);
    testing::TempDir files;
    testing::TempDir work;
};

TEST_F(RecordingsTest, ExportedWavPlaysEveryBatchOfItsSlotAtItsRate) {
    const struct {
        std::vector<std::string> source;
        std::vector<std::string> rate; // what export is told of the rate
        int batches;
        int stride; // samples of the recording per played sample
        const char* rateShown;
    } cases[] = {
        {{kOwnName}, {}, 3, 1, "1150000 Hz"},
        {{kOwnName, "--slot", "3"}, {}, 1, 2, "575000 Hz"},
        {{"15CE3007.W01"}, {"--rate=44100"}, 3, 1, "44100 Hz"},
        {{kOwnName}, {"--rate", "96000"}, 3, 1, "96000 Hz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.front() + " " + std::to_string(c.stride));
        std::vector<std::string> args = {"export"};
        args.insert(args.end(), c.source.begin(), c.source.end());
        args.insert(args.end(), c.rate.begin(), c.rate.end());
        args.insert(args.end(), {"--wav", out("x.wav")});
        EXPECT_EQ(ok(args), "");
        EXPECT_EQ(fs::file_size(out("x.wav")), 44u + std::uintmax_t(c.batches) * 1024);
        EXPECT_NE(ok({"describe", out("x.wav")})
                      .find("details: Source = WAV file  " + std::string(c.rateShown) +
                            "  8-bit  1 channel\n"),
                  std::string::npos);
        for (int b = 0; b < c.batches; ++b) {
            SCOPED_TRACE(b);
            std::vector<std::string> original = {"samples"};
            original.insert(original.end(), c.source.begin(), c.source.end());
            original.insert(original.end(), {"--batch", std::to_string(b)});
            const std::string played = ok(original);
            // 8-bit PCM at its own resolution: each count less 128.
            const auto exported =
                lines(ok({"samples", out("x.wav"), "--batch", std::to_string(b)}));
            const auto rows = lines(played);
            ASSERT_EQ(exported.size(), rows.size());
            for (std::size_t i = 0; i < rows.size(); ++i) {
                ASSERT_EQ(std::stoi(exported[i]) + 128, std::stoi(rows[i])) << i;
            }
            // The played samples are those of the recording, every `stride`-th.
            ASSERT_EQ(rows.size(), 1024u);
            for (int i = 0; i < 1024; i += 101) {
                EXPECT_EQ(
                    rows[std::size_t(i)],
                    std::to_string(samples[std::size_t((b * 1024 + i) * c.stride + c.stride - 1)]));
            }
        }
        const ProgramRun past =
            analyse({"samples", out("x.wav"), "--batch", std::to_string(c.batches)});
        EXPECT_EQ(past.exitCode, 1);
        EXPECT_NE(past.err.find("has no batch " + std::to_string(c.batches)), std::string::npos);
    }
}

TEST_F(RecordingsTest, EveryEncodingAndChannelAnalysesAsTheSampleFile) {
    // The tone on the second of three channels, with a part of an eight-bit step below
    // it that the wider encodings keep and the eight-bit scale drops; noise around it.
    std::vector<double> frames;
    for (std::size_t n = 0; n < samples.size(); ++n) {
        const double fraction = (n % 7) / 7.0;
        frames.push_back(std::sin(0.3 * n) * 0.9);
        frames.push_back((samples[n] - 128 + fraction) / 128.0);
        frames.push_back(-0.5);
    }
    const std::string spectrum = ok({"spectrum", kOwnName, "--batch", "2"});
    const struct {
        formats::WavEncoding encoding;
        const char* name;
        const char* bits;
        const char* third; // -0.5 of full scale at the file's own resolution
    } cases[] = {
        {formats::WavEncoding::Unsigned8, "u8.wav", "8-bit", "-64"},
        {formats::WavEncoding::Signed16, "s16.WAV", "16-bit", "-16384"},
        {formats::WavEncoding::Signed24, "s24.Wav", "24-bit", "-4194304"},
        {formats::WavEncoding::Signed32, "s32.wav", "32-bit", "-1073741824"},
        {formats::WavEncoding::Float32, "f32.wav", "32-bit float", "-0.5"},
        {formats::WavEncoding::Float64, "f64.wav", "64-bit float", "-0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files.write(c.name, formats::wavFile(c.encoding, 3, 1150000, frames));
        // The plain spectrum is the analysis of the 8-bit view, as the window plots it.
        EXPECT_EQ(ok({"spectrum", c.name, "--channel=2", "--batch", "2"}), spectrum);
        EXPECT_NE(ok({"describe", c.name})
                      .find("details: Source = WAV file  1150000 Hz  " + std::string(c.bits) +
                            "  3 channels\nselection: "),
                  std::string::npos);
        const auto third = lines(ok({"samples", c.name, "--channel=3"}));
        ASSERT_EQ(third.size(), 1024u);
        EXPECT_EQ(third.front(), c.third);
        const ProgramRun fourth = analyse({"samples", c.name, "--channel=4"});
        EXPECT_EQ(fourth.exitCode, 1);
        EXPECT_NE(fourth.err.find("has no channel 4: it holds 3 channels"), std::string::npos);
    }
}

// Column `column` of the CSV's data rows (after `skip` lines), as numbers.
std::vector<double> csvColumn(const std::string& csv, std::size_t skip, int column) {
    std::vector<double> out;
    const auto rows = lines(csv);
    for (std::size_t i = skip; i < rows.size(); ++i) {
        std::istringstream row(rows[i]);
        std::string cell;
        for (int k = 0; k <= column; ++k) {
            std::getline(row, cell, ',');
        }
        out.push_back(cell == "-inf" ? -INFINITY : std::stod(cell));
    }
    return out;
}

TEST_F(RecordingsTest, WavFilesAreAnalysedAtTheirOwnResolution) {
    // A sine of half full scale at exactly line 37 of 48000 Hz, and its samples' floor:
    // quantisation alone, about -6 dB a bit.
    constexpr double kAmplitude = 0.5;
    std::vector<double> tone;
    for (int n = 0; n < 1024; ++n) {
        tone.push_back(kAmplitude * std::sin(2 * std::numbers::pi * 37 * n / 1024 + 0.4));
    }
    const struct {
        formats::WavEncoding encoding;
        const char* unit;
        double fullScale;
        int floorBits; // the floor below full scale lies under about 6.02 dB a bit
    } cases[] = {
        {formats::WavEncoding::Unsigned8, "8-bit PCM counts, full scale 128", 128, 8},
        {formats::WavEncoding::Signed16, "16-bit PCM counts, full scale 32768", 32768, 16},
        {formats::WavEncoding::Signed24, "24-bit PCM counts, full scale 8388608", 8388608, 24},
        {formats::WavEncoding::Signed32, "32-bit PCM counts, full scale 2147483648", 2147483648.0,
         28},
        {formats::WavEncoding::Float32, "32-bit float, full scale 1.0", 1, 24},
        {formats::WavEncoding::Float64, "64-bit float, full scale 1.0", 1, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        files.write("tone.wav", formats::wavFile(c.encoding, 1, 48000, tone));
        const std::string csv = ok({"spectrum", "tone.wav", "--csv"});
        const auto head = lines(csv);
        ASSERT_GE(head.size(), 3u + 512);
        EXPECT_EQ(head[0].rfind("# tone.wav, rate 48000 Hz, batch 1024 samples, ", 0), 0u);
        EXPECT_NE(head[0].find(", values in " + std::string(c.unit)), std::string::npos) << head[0];
        EXPECT_EQ(head[2], "frequency_hz,magnitude,dbfs");
        const auto hz = csvColumn(csv, 3, 0);
        const auto magnitude = csvColumn(csv, 3, 1);
        const auto dbfs = csvColumn(csv, 3, 2);
        ASSERT_EQ(hz.size(), 512u);
        EXPECT_EQ(hz[37], 37 * 48000.0 / 1024);
        // The tone's amplitude in the file's own units, within its quantisation.
        EXPECT_NEAR(magnitude[37], kAmplitude * c.fullScale,
                    c.fullScale * std::ldexp(1.0, 2 - c.floorBits));
        EXPECT_NEAR(dbfs[37], 20 * std::log10(kAmplitude), 0.1);
        double floor = -INFINITY;
        for (std::size_t j = 0; j < 512; ++j) {
            // Line 0 holds the half step of DC that rounding down leaves, and line 1 its
            // spread through the window.
            if ((j >= 2 && j + 2 < 37) || j > 37 + 2) {
                floor = std::max(floor, dbfs[j]);
            }
        }
        EXPECT_LT(floor, -6.02 * c.floorBits - 10);
        EXPECT_GT(floor, -6.02 * c.floorBits - 80) << "a floor no file of this width has";

        const std::string values = ok({"samples", "tone.wav", "--csv"});
        EXPECT_NE(lines(values).at(0).find(", values in " + std::string(c.unit)),
                  std::string::npos);
        EXPECT_EQ(lines(values).at(1), "index,time_s,value");
        const auto read = csvColumn(values, 2, 2);
        ASSERT_EQ(read.size(), 1024u);
        for (std::size_t n = 0; n < read.size(); n += 97) {
            EXPECT_NEAR(read[n], tone[n] * c.fullScale,
                        c.fullScale * std::ldexp(1.0, 1 - c.floorBits));
        }
    }
}

TEST_F(RecordingsTest, StreamedAndCutShortFilesAreReadToTheirEnd) {
    // 2.5 batches of a ramp, 16-bit mono.
    std::vector<double> ramp;
    for (int n = 0; n < 2560; ++n) {
        ramp.push_back(n / 32768.0);
    }
    std::string streamed = formats::wavFile(formats::WavEncoding::Signed16, 1, 8000, ramp);
    std::string cut = streamed.substr(0, streamed.size() - 1); // the last frame half there
    for (const std::size_t at : {4u, 40u}) {
        streamed.replace(at, 4, "\xFF\xFF\xFF\xFF");
    }
    files.write("streamed.wav", streamed);
    files.write("cut.wav", cut);
    const struct {
        const char* name;
        const char* note;
        int frames;
    } cases[] = {
        {"streamed.wav",
         "data: the header's data size 4294967295 is a placeholder a recorder left; read to "
         "the end of the file: 2560 whole frames\n",
         2560},
        {"cut.wav",
         "data: the header's data size 5120 runs past the end of the file; read to the end "
         "of the file: 2559 whole frames\n",
         2559},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string described = ok({"describe", c.name});
        EXPECT_NE(described.find("scale: hidden\n" + std::string(c.note)), std::string::npos)
            << described;
        EXPECT_EQ(lines(ok({"samples", c.name, "--batch", "1"})).at(1023), "2047");
        const ProgramRun third = analyse({"samples", c.name, "--batch", "2"});
        EXPECT_EQ(third.exitCode, 1);
        EXPECT_NE(third.err.find("it holds 2 whole batch(es)"), std::string::npos) << third.err;
    }
    // A file read as it was written says nothing of it.
    files.write("whole.wav", formats::wavFile(formats::WavEncoding::Signed16, 1, 8000, ramp));
    EXPECT_EQ(ok({"describe", "whole.wav"}).find("data:"), std::string::npos);
}

TEST_F(RecordingsTest, ExportOfAWavFileKeepsItsResolution) {
    // Two whole batches and a part of a third, on the first of two channels.
    std::vector<double> frames;
    std::vector<double> first;
    for (int n = 0; n < 2 * 1024 + 100; ++n) {
        const double x = 0.7 * std::sin(0.01 * n) + 1e-6 * (n % 3);
        frames.push_back(x);
        frames.push_back(-0.25);
        if (n < 2 * 1024) {
            first.push_back(x);
        }
    }
    for (const auto encoding : {formats::WavEncoding::Signed16, formats::WavEncoding::Signed24,
                                formats::WavEncoding::Signed32, formats::WavEncoding::Float32,
                                formats::WavEncoding::Float64}) {
        SCOPED_TRACE(formats::bitsOf(encoding));
        files.write("in.wav", formats::wavFile(encoding, 2, 44100, frames));
        EXPECT_EQ(ok({"export", "in.wav", "--wav", out("x.wav"), "--sr", out("x.sr")}), "");
        // The batches of the channel as a file of that channel alone would hold them.
        EXPECT_EQ(read(out("x.wav")), formats::wavFile(encoding, 1, 44100, first));
        // The session holds the same values, in the file's own units, as floats.
        const auto entries = formats::storedZipEntries(read(out("x.sr")));
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_NE(entries[1].second.find("\nsamplerate=44100\n"), std::string::npos);
        const std::string& data = entries[2].second;
        ASSERT_EQ(data.size(), first.size() * 4);
        const double top =
            formats::isFloat(encoding) ? 0.0 : std::ldexp(1.0, formats::bitsOf(encoding) - 1);
        for (std::size_t i = 0; i < first.size(); i += 37) {
            const double value = top == 0.0 ? first[i] : std::floor(first[i] * top);
            ASSERT_EQ(std::bit_cast<float>(formats::getLittle(data, i * 4, 4)),
                      static_cast<float>(value))
                << i;
        }
    }
}

TEST_F(RecordingsTest, SigrokSessionReadsBackWithTheSamplesAndRate) {
    EXPECT_EQ(ok({"export", kOwnName, "--sr", out("x.sr"), "--wav", out("x.wav")}), "");
    std::string zip;
    {
        std::ifstream in(out("x.sr"), std::ios::binary);
        zip.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto entries = formats::storedZipEntries(zip);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], std::make_pair(std::string("version"), std::string("2")));
    EXPECT_NE(entries[1].second.find("\nsamplerate=1150000\n"), std::string::npos);
    EXPECT_EQ(entries[2].first, "analog-1-1-1");
    EXPECT_EQ(entries[2].second.size(), samples.size() * 4);
    EXPECT_TRUE(fs::exists(out("x.wav")));
    if (!haveSigrokCli()) {
        GTEST_SKIP() << "sigrok-cli is not installed (Debian package sigrok-cli; "
                        "scripts/install-deps.sh test installs it)";
    }
    const ProgramRun shown =
        testing::runProgram("/bin/sh", {"-c", "sigrok-cli -i x.sr --show"}, work.path());
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("Samplerate: 1150000"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("Analog sample count: 3072"), std::string::npos) << shown.out;
    const ProgramRun read =
        testing::runProgram("/bin/sh", {"-c", "sigrok-cli -i x.sr -O csv"}, work.path());
    EXPECT_EQ(read.exitCode, 0) << read.err;
    std::vector<unsigned char> values;
    for (const auto& line : lines(read.out)) {
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
            values.push_back(static_cast<unsigned char>(std::stoi(line)));
        }
    }
    EXPECT_EQ(values, samples);
}

TEST_F(RecordingsTest, ProblemsGiveOneLineAndAnExitCodeAndWriteNothing) {
    std::string muLaw =
        formats::wavFile(formats::WavEncoding::Signed16, 1, 8000, std::vector<double>(2048, 0.0));
    muLaw[20] = 7; // the format tag of mu-law
    files.write("BAD.wav", muLaw);
    files.write("SHORT.wav", formats::wavFile(formats::WavEncoding::Signed16, 1, 8000,
                                              std::vector<double>(1000, 0.0)));
    // A 16-bit recording of 4 GiB, its data sparse: more samples than a sigrok session
    // holds, and more than memory would if they were gathered.
    std::string huge = formats::wavHeader(formats::WavEncoding::Signed16, 1, 48000, 0x7FFFFF00);
    files.write("HUGE.wav", huge);
    fs::resize_file(files / "HUGE.wav", huge.size() + std::uintmax_t(0x7FFFFF00) * 2);
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* mentions;
    } cases[] = {
        {{"export", kOwnName}, 2, "export needs --wav OUT or --sr OUT"},
        {{"export", "15CE3007.W01", "--wav", "x.wav"},
         2,
         "15CE3007.W01: the rate it was sampled at is unknown"},
        {{"export", "15CE3007.W01", "--sr", "x.sr"}, 2, "give it with --rate=HZ"},
        {{"export", kOwnName, "--wav", "x.wav", "--rate=0"}, 2, "--rate needs a rate above 0"},
        {{"export", kOwnName, "--wav", "x.wav", "--rate=4294967296"}, 2, "--rate needs a whole"},
        {{"export", kOwnName, "--wav", "x.wav", "--batch", "1"}, 2, "export takes no --batch"},
        {{"export", kOwnName, "NOTES", "--wav", "x.wav"}, 2, "export needs exactly one file"},
        {{"export", kOwnName, "--wav", kOwnName}, 2, "over the file it reads"},
        {{"export", kOwnName, "--wav", "no/such/folder/x.wav"}, 1, "x.wav"},
        {{"export", "SHORT.wav", "--wav", "x.wav"}, 1, "SHORT.wav has no batch 0"},
        {{"export", "BAD.wav", "--sr", "x.sr"}, 1, "Not a readable WAV file"},
        {{"export", "HUGE.wav", "--wav", "x.wav", "--sr", "x.sr"},
         1,
         "HUGE.wav holds 2147482624 samples, more than one WAV or sigrok session file can hold"},
        {{"samples", kOwnName, "--wav", "x.wav"}, 2, "--rate, --wav and --sr belong to export"},
        {{"samples", kOwnName, "--channel=1"}, 2, "--channel belongs to WAV files"},
        {{"samples", "BAD.wav"},
         1,
         "Not a readable WAV file: \u03bc-law audio: convert it to PCM, e.g. with sox: BAD.wav"},
        {{"describe", "BAD.wav"}, 1, "Not a readable WAV file"},
        {{"spectrum", "BAD.wav", "--channel", "0"}, 2, "--channel counts from 1"},
        {{"measure", "BAD.wav"}, 1, "Not a readable WAV file"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.args) {
            shown += a + " ";
        }
        SCOPED_TRACE(shown);
        const ProgramRun run = analyse(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
        EXPECT_TRUE(fs::is_empty(work.path()));
    }
}

} // namespace
} // namespace zentrova::app
