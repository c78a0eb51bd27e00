#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "formats/crc32.h"
#include "formats/little_endian.h"
#include "formats/sigrok_session.h"
#include "formats/zip_writer.h"

#include "tests/formats/zip_reader.h"
#include "tests/support/temp_dir.h"
#include <algorithm>
#include <span>
#include <string_view>

namespace zentrova::formats {
namespace {

std::vector<float> ramp(int count) {
    std::vector<float> v;
    for (int i = 0; i < count; ++i) {
        v.push_back(static_cast<float>(i % 256));
    }
    return v;
}

// What a command printed on its standard output, and its exit status.
std::pair<std::string, int> run(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) {
        return {"", -1};
    }
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        out.append(buffer, n);
    }
    return {out, ::pclose(pipe)};
}

// A whole session, its samples added in pieces of at most 1000.
std::string sigrokSession(const std::vector<float>& samples, std::uint64_t rate,
                          std::string_view channel) {
    std::string bytes;
    SigrokSessionWriter session([&bytes](std::string_view piece) { bytes += piece; }, rate, channel,
                                samples.size());
    for (std::size_t at = 0; at < samples.size(); at += 1000) {
        session.add(
            std::span(samples).subspan(at, std::min<std::size_t>(1000, samples.size() - at)));
    }
    session.finish();
    return bytes;
}

bool haveSigrokCli() {
    return std::system("command -v sigrok-cli >/dev/null 2>&1") == 0;
}

TEST(ZipTest, Crc32OfTheCheckString) {
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32(""), 0u);
}

TEST(ZipTest, Crc32OfPiecesIsTheCrc32OfTheWhole) {
    Crc32 crc;
    for (const char* piece : {"", "1", "2345", "", "6789"}) {
        crc.add(piece);
    }
    EXPECT_EQ(crc.value(), 0xCBF43926u);
}

TEST(ZipTest, StoredEntriesReadBackInOrder) {
    std::string bytes;
    ZipWriter zip([&bytes](std::string_view piece) { bytes += piece; });
    zip.add("first", "one");
    zip.add("empty", "");
    zip.begin("pieces", 7);
    zip.append("abc");
    zip.append("");
    zip.append("defg");
    zip.end();
    zip.add("binary", std::string("\0\xFF\r\n", 4));
    zip.finish();
    const auto entries = storedZipEntries(bytes);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], std::make_pair(std::string("first"), std::string("one")));
    EXPECT_EQ(entries[1], std::make_pair(std::string("empty"), std::string()));
    EXPECT_EQ(entries[2], std::make_pair(std::string("pieces"), std::string("abcdefg")));
    EXPECT_EQ(entries[3], std::make_pair(std::string("binary"), std::string("\0\xFF\r\n", 4)));
}

TEST(ZipTest, AnEntryInPiecesMustAddUpToItsSize) {
    std::string bytes;
    ZipWriter zip([&bytes](std::string_view piece) { bytes += piece; });
    zip.begin("data", 4);
    zip.append("abc");
    EXPECT_THROW(zip.end(), std::logic_error);
    EXPECT_THROW(zip.append("de"), std::logic_error);
    EXPECT_THROW(zip.finish(), std::logic_error);
}

TEST(SigrokSessionTest, HoldsVersionMetadataAndTheSamplesAsLittleEndianFloats) {
    const auto samples = ramp(3000);
    const auto entries = storedZipEntries(sigrokSession(samples, 575000, "CH1"));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].first, "version");
    EXPECT_EQ(entries[0].second, "2");
    EXPECT_EQ(entries[1].first, "metadata");
    const std::string& metadata = entries[1].second;
    EXPECT_EQ(metadata.rfind("[global]\nsigrok version=", 0), 0u) << metadata;
    for (const char* line :
         {"\n[device 1]\n", "\nsamplerate=575000\n", "\ntotal analog=1\n", "\nanalog1=CH1\n"}) {
        EXPECT_NE(metadata.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(entries[2].first, "analog-1-1-1");
    const std::string& data = entries[2].second;
    ASSERT_EQ(data.size(), samples.size() * 4);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        ASSERT_EQ(std::bit_cast<float>(getLittle(data, i * 4, 4)), samples[i]) << i;
    }
}

TEST(SigrokSessionTest, RefusesWhatTheMetadataCannotSay) {
    const auto samples = ramp(4);
    EXPECT_THROW(sigrokSession(samples, 0, "CH1"), std::invalid_argument);
    EXPECT_THROW(sigrokSession(samples, 100, ""), std::invalid_argument);
    EXPECT_THROW(sigrokSession(samples, 100, "CH1\n[device 2]"), std::invalid_argument);
    std::string bytes;
    SigrokSessionWriter session([&bytes](std::string_view piece) { bytes += piece; }, 100, "CH1",
                                5);
    session.add(samples);
    EXPECT_THROW(session.finish(), std::logic_error) << "one sample short";
}

TEST(SigrokSessionTest, SigrokCliDescribesAndReadsTheSession) {
    if (!haveSigrokCli()) {
        GTEST_SKIP() << "sigrok-cli is not installed (Debian package sigrok-cli; "
                        "scripts/install-deps.sh test installs it)";
    }
    testing::TempDir dir;
    const auto samples = ramp(2500);
    dir.write("ramp.sr", sigrokSession(samples, 1150000, "CH1"));
    const std::string path = (dir / "ramp.sr").string();

    const auto [shown, showStatus] = run("sigrok-cli -i '" + path + "' --show");
    EXPECT_EQ(showStatus, 0);
    EXPECT_NE(shown.find("Samplerate: 1150000"), std::string::npos) << shown;
    EXPECT_NE(shown.find("CH1: analog"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Analog sample count: 2500"), std::string::npos) << shown;

    // sigrok-cli's CSV: comment lines starting with ";", the unit line, then one value
    // a line, in order. (Its analog output ends with a failure status in Debian 12's
    // release whatever the file, so the CSV is read.)
    const auto [values, readStatus] = run("sigrok-cli -i '" + path + "' -O csv");
    EXPECT_EQ(readStatus, 0);
    std::vector<float> read;
    std::istringstream lines(values);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() &&
            (std::isdigit(static_cast<unsigned char>(line[0])) || line[0] == '-')) {
            read.push_back(std::strtof(line.c_str(), nullptr));
        }
    }
    EXPECT_EQ(read, samples);
}

} // namespace
} // namespace zentrova::formats
