// zentrova-analyse capture against the simulated unit: the files, their names, sizes
// and spectra at each unit and rate, and a unit that falls silent in the middle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/engine.h"
#include "app/capture.h"
#include "disk/analysis_start.h"
#include "disk/batch_layout.h"
#include "disk/tza_file.h"
#include "link/acquisition.h"
#include "link/simulated_unit.h"
#include "tests/support/temp_dir.h"

namespace zentrova::app {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> batchFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The strongest bin of the file's first batch, as the TZA slot plays it, in the half of
// the spectrum that the plot shows (the other half mirrors it).
int peakBin(const std::string& bytes) {
    auto m = std::make_unique<state::ZentrovaModule1>();
    disk::prepareForAnalysis(*m);
    disk::takeBatch(*m, bytes.substr(20, 1024), disk::BatchLayout::OneByte);
    analysis::runEngine(*m);
    int best = 3;
    for (int bin = 3; bin < 512; ++bin) {
        if (m->Magnitude[bin] > m->Magnitude[best]) {
            best = bin;
        }
    }
    return best;
}

// Where a fundamental lands at a sample rate, folded.
double expectedBin(double fundamental, double rate) {
    double f = std::fmod(fundamental, rate);
    f = std::min(f, rate - f);
    return f / rate * 1024;
}

struct CaptureCase {
    const char* what;
    std::vector<std::string> args;
    const char* header; // the 20-byte header's unit and rate digits
    double rate;
    double fundamental = 20000; // the simulated unit's channel 1; channel 2 has 3.2 kHz
};

class CaptureTest : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(CaptureTest, WritesEachBatchAsTheWindowSavesIt) {
    testing::TempDir out;
    std::vector<std::string> args = GetParam().args;
    args.insert(args.begin(), "--port=sim");
    args.push_back("--count=2");
    args.push_back(out.path().string());
    CaptureOptions options = parseCaptureOptions(args);
    options.dataDir = ZENTROVA_DATA_DIR;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runCapture(options), 0);
    const std::string summary = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(summary.rfind("captured 2 batches, 0 failures, ", 0), 0u) << summary;

    const auto files = batchFiles(out.path());
    ASSERT_EQ(files.size(), 2u);
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        EXPECT_EQ(name.size(), 18u);
        EXPECT_TRUE(std::all_of(name.begin(), name.begin() + 14, ::isdigit)) << name;
        EXPECT_EQ(name.substr(14), ".TZA");
        const std::string bytes = bytesOf(file);
        ASSERT_EQ(bytes.size(), 2070u);
        EXPECT_EQ(bytes.substr(0, 20), std::string("ZENTROVA") + GetParam().header + "AAAAAA");
        EXPECT_EQ(bytes.substr(2068), "\r\n");
        EXPECT_NEAR(peakBin(bytes), expectedBin(GetParam().fundamental, GetParam().rate), 2.0)
            << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    UnitsAndRates, CaptureTest,
    ::testing::Values(CaptureCase{"ZentrovaNormal", {}, "101000", 1.15e6},
                      CaptureCase{"ZentrovaSlow", {"--rate=slow"}, "110000", 115e3},
                      CaptureCase{"ZentrovaVSlow", {"--rate=vslow", "--sync"}, "100100", 11.5e3},
                      CaptureCase{"MarvixNormal", {"--unit=marvix"}, "200010", 145e3},
                      CaptureCase{"MarvixSlowChannel2",
                                  {"--unit=marvix", "--rate=slow", "--channel=2"},
                                  "200001",
                                  14.5e3,
                                  3200}),
    [](const ::testing::TestParamInfo<CaptureCase>& info) { return info.param.what; });

TEST(CaptureFaultTest, AUnitThatFallsSilentEndsItWithTheWindowsMessageAndKeepsTheFiles) {
    testing::TempDir out;
    CaptureOptions options = parseCaptureOptions({"--count=5", out.path().string()});
    options.dataDir = ZENTROVA_DATA_DIR;
    link::SimulatedUnit* unit = nullptr;
    options.openPort = [&unit](state::Int16) {
        auto u = std::make_unique<link::SimulatedUnit>();
        unit = u.get();
        return u;
    };
    options.afterBatch = [&unit](long written) {
        if (written == 2) {
            link::SimulatedUnit::Faults silent;
            silent.silent = true;
            unit->setFaults(silent);
        }
    };
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runCapture(options), 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string summary = ::testing::internal::GetCapturedStdout();
    std::string message = link::batchFailureMessage();
    std::replace(message.begin(), message.end(), '\r', '\n');
    EXPECT_NE(err.find(message), std::string::npos) << err;
    EXPECT_EQ(summary.rfind("captured 2 batches, 1 failures, ", 0), 0u) << summary;
    EXPECT_EQ(batchFiles(out.path()).size(), 2u);
}

// A machine whose parallel port cannot be used: the capture does not record the
// simulated unit in its place, and says what failed and how to capture anyway.
TEST(CaptureFaultTest, APortThatCannotBeUsedIsToldAndNothingIsRecorded) {
    testing::TempDir out;
    CaptureOptions options = parseCaptureOptions({"--count=2", out.path().string()});
    options.dataDir = ZENTROVA_DATA_DIR;
    const std::string notice = "/dev/parport0 cannot be opened: permission denied.";
    options.openPort = [&notice](state::Int16) {
        link::SimulatedUnit::Settings settings;
        settings.notice = notice;
        return std::make_unique<link::SimulatedUnit>(settings);
    };
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runCapture(options), 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStdout();
    EXPECT_NE(err.find(notice), std::string::npos) << err;
    EXPECT_NE(err.find("--port=sim"), std::string::npos) << err;
    EXPECT_EQ(err.find("could not start"), std::string::npos) << err;
    EXPECT_TRUE(batchFiles(out.path()).empty());
}

// The local time of day, `ahead` seconds from now.
toolkit::DateTime timeOfDay(int ahead) {
    const std::time_t t = std::time(nullptr) + ahead;
    std::tm local{};
    ::localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

// A port that lets a second pass (on the capture's clock) while the first batch is
// read, as a slow batch that crosses into the next second does.
class SecondPassingPort : public link::SimulatedUnit {
public:
    explicit SecondPassingPort(int& ahead) : ahead_(ahead) {}
    std::int16_t Inp32(std::int16_t address) override {
        if (++reads_ == kDuringFirstBatch) {
            ++ahead_;
        }
        return SimulatedUnit::Inp32(address);
    }

private:
    // Past the reset, into the first saved batch (2048 samples, four reads each).
    static constexpr long kDuringFirstBatch = 4000;
    int& ahead_;
    long reads_ = 0;
};

// A batch saved in a later second than it began in: the next batch still waits for a
// second of its own, so no file is written over another and every file counted is there.
TEST(CaptureTest, ABatchThatCrossesASecondIsNotSavedOverByTheNext) {
    testing::TempDir out;
    CaptureOptions options = parseCaptureOptions({"--count=3", out.path().string()});
    options.dataDir = ZENTROVA_DATA_DIR;
    int ahead = 0;
    options.clock = [&ahead] { return timeOfDay(ahead); };
    options.openPort = [&ahead](state::Int16) {
        return std::make_unique<SecondPassingPort>(ahead);
    };
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runCapture(options), 0);
    const std::string summary = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(ahead, 1) << "the second passed during a batch";
    EXPECT_EQ(summary.rfind("captured 3 batches, 0 failures, ", 0), 0u) << summary;
    EXPECT_EQ(batchFiles(out.path()).size(), 3u);
}

// A file of the same name in the output folder is never replaced, and a batch that
// could not be placed is not counted.
TEST(CaptureFaultTest, ARecordingInTheOutputFolderIsKeptAndNotCounted) {
    testing::TempDir out;
    for (int ahead = -2; ahead <= 30; ++ahead) {
        out.write(disk::tzaFileName(timeOfDay(ahead)), "recorded before");
    }
    const auto before = batchFiles(out.path()).size();
    CaptureOptions options = parseCaptureOptions({"--port=sim", out.path().string()});
    options.dataDir = ZENTROVA_DATA_DIR;
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runCapture(options), 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string summary = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(err.find("is there already"), std::string::npos) << err;
    EXPECT_EQ(summary.rfind("captured 0 batches, 1 failures, ", 0), 0u) << summary;
    EXPECT_EQ(batchFiles(out.path()).size(), before);
    for (const auto& file : batchFiles(out.path())) {
        EXPECT_TRUE(bytesOf(file) == "recorded before") << file;
    }
}

// What the unit was asked for, kept beyond the unit (which the capture's program owns).
struct UnitSeen {
    std::vector<long> batches; // the samples of each batch, in order
    long samples = 0;          // of the batch in progress
    int channel = 0;
    int rateCommand = 0;
    int fosc = -1;

    std::vector<long> taken() const {
        std::vector<long> all = batches;
        if (samples > 0) {
            all.push_back(samples);
        }
        return all;
    }
};

// The simulated unit, counting the samples of each batch it is asked for (the sample
// ends between two starts).
class BatchCountingUnit : public link::SimulatedUnit {
public:
    explicit BatchCountingUnit(UnitSeen& seen) : seen_(seen) {}
    void Out32(std::int16_t address, std::int16_t value) override {
        if (value == 8 && seen_.samples > 0) {
            seen_.batches.push_back(seen_.samples);
            seen_.samples = 0;
        }
        seen_.samples += value == 4 ? 1 : 0;
        SimulatedUnit::Out32(address, value);
        seen_.channel = channel();
        seen_.rateCommand = rateCommand();
        seen_.fosc = fosc();
    }

private:
    UnitSeen& seen_;
};

struct TakenCase {
    const char* what;
    std::vector<std::string> args;
    int channel;
    int rateCommand;
    int fosc;
};

class CaptureTakesTest : public ::testing::TestWithParam<TakenCase> {};

// Each batch taken is saved: no batch before the first, between two or after the last,
// whatever the choices; and the unit is set up as asked.
TEST_P(CaptureTakesTest, OnlyTheBatchesItSaves) {
    testing::TempDir out;
    std::vector<std::string> args = GetParam().args;
    args.push_back("--count=3");
    args.push_back(out.path().string());
    CaptureOptions options = parseCaptureOptions(args);
    options.dataDir = ZENTROVA_DATA_DIR;
    UnitSeen seen;
    options.openPort = [&seen](state::Int16) { return std::make_unique<BatchCountingUnit>(seen); };
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runCapture(options), 0);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(seen.taken(), (std::vector<long>{2048, 2048, 2048}));
    EXPECT_EQ(batchFiles(out.path()).size(), 3u);
    EXPECT_EQ(seen.channel, GetParam().channel);
    EXPECT_EQ(seen.rateCommand, GetParam().rateCommand);
    EXPECT_EQ(seen.fosc, GetParam().fosc);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, CaptureTakesTest,
    ::testing::Values(
        TakenCase{"ZentrovaNormal", {}, 1, 14, 0},
        TakenCase{"ZentrovaVSlowSync", {"--rate=vslow", "--sync"}, 1, 15, 0},
        TakenCase{"MarvixSlowChannel2", {"--unit=marvix", "--rate=slow", "--channel=2"}, 2, 14, 1}),
    [](const ::testing::TestParamInfo<TakenCase>& info) { return info.param.what; });

std::size_t occurrences(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++n;
    }
    return n;
}

// An unplugged unit: its reset fails once, and that is said once, whatever was chosen.
TEST(CaptureFaultTest, AnUnpluggedUnitIsToldOnce) {
    for (const std::vector<std::string>& choices :
         {std::vector<std::string>{}, {"--unit=marvix", "--rate=slow", "--channel=2"}}) {
        testing::TempDir out;
        std::vector<std::string> args = choices;
        args.push_back("--count=3");
        args.push_back(out.path().string());
        CaptureOptions options = parseCaptureOptions(args);
        options.dataDir = ZENTROVA_DATA_DIR;
        options.openPort = [](state::Int16) {
            auto u = std::make_unique<link::SimulatedUnit>();
            u->setFaults({.silent = true});
            return u;
        };
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(runCapture(options), 1);
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string summary = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(occurrences(err, "No PIC response"), 1u) << err;
        EXPECT_EQ(occurrences(err, "Check your power"), 1u) << err;
        EXPECT_EQ(summary.rfind("captured 0 batches, 1 failures, ", 0), 0u) << summary;
        EXPECT_TRUE(batchFiles(out.path()).empty());
    }
}

TEST(CaptureOptionsTest, RefusesWhatTheUnitCannotDo) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{}, "needs an output folder"},
        {{"a", "b"}, "one output folder"},
        {{"--rate=fast", "out"}, "--rate for P-Zentrova is normal, slow or vslow"},
        {{"--unit=marvix", "--rate=vslow", "out"}, "--rate for P-Marvix is normal or slow"},
        {{"--channel=2", "out"}, "--channel=2 belongs to the P-Marvix unit"},
        {{"--channel=3", "--unit=marvix", "out"}, "--channel needs a number from 1 to 2"},
        {{"--count=0", "out"}, "--count needs a number from 1"},
        {{"--count=", "out"}, "--count needs a value"},
        {{"--base=xyz", "out"}, "--base needs a number"},
        {{"--port=serial", "out"}, "--port is auto, sim, ppdev or direct"},
        {{"--unit=other", "out"}, "--unit is zentrova or marvix"},
        {{"--colour=red", "out"}, "unknown option --colour=red"},
        {{"--pause-scale=0", "out"}, "--pause-scale needs a number from 0.1 to 1000"},
        {{"--pause-scale=2,5", "out"}, "--pause-scale needs a number from 0.1 to 1000"},
    };
    for (const auto& c : cases) {
        try {
            (void)parseCaptureOptions(c.args);
            ADD_FAILURE() << "accepted: " << c.says;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    const CaptureOptions o =
        parseCaptureOptions({"--base=3BC", "--unit=MARVIX", "--rate=Slow", "--channel=2",
                             "--count=7", "--sync", "--pause-scale=2.5", "out"});
    EXPECT_EQ(o.base, 0x3BC);
    EXPECT_EQ(o.unit, 2);
    EXPECT_EQ(o.rate, 4);
    EXPECT_EQ(o.channel, 2);
    EXPECT_EQ(o.count, 7);
    EXPECT_TRUE(o.sync);
    EXPECT_EQ(o.pauseScale, 2.5);
    EXPECT_EQ(o.folder, "out");
}

} // namespace
} // namespace zentrova::app
