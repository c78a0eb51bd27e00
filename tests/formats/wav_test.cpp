#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "formats/little_endian.h"
#include "formats/wav_reader.h"
#include "tests/formats/wav_fixture.h"

namespace zentrova::formats {
namespace {

ReadAt readFrom(const std::string& file) {
    return [&file](std::int64_t offset, std::size_t size) {
        EXPECT_LE(offset + std::int64_t(size), std::int64_t(file.size())) << "read past the end";
        return file.substr(static_cast<std::size_t>(offset), size);
    };
}

std::vector<unsigned char> readChannel(const std::string& file, int channel) {
    const WavInfo info = readWavInfo(std::int64_t(file.size()), readFrom(file));
    const auto bytes = readFrom(file)(framesOffset(info, 0),
                                      static_cast<std::size_t>(info.frames * info.frameBytes));
    return eightBitSamples(info, bytes, channel);
}

// Every eight-bit value, with a part of a step below the eight-bit resolution that the
// wider encodings keep and the scale drops.
std::vector<double> everyValue(double fraction) {
    std::vector<double> v;
    for (int s = 0; s < 256; ++s) {
        v.push_back((s - 128 + fraction) / 128.0);
    }
    return v;
}

TEST(WavTest, EachEncodingReadsBackOnTheEightBitScale) {
    const struct {
        WavEncoding encoding;
        int bits;
        double fraction; // below one eight-bit step, kept only by the wider encodings
    } cases[] = {
        {WavEncoding::Unsigned8, 8, 0.0},     {WavEncoding::Signed16, 16, 0.0},
        {WavEncoding::Signed16, 16, 0.996},   {WavEncoding::Signed24, 24, 0.5},
        {WavEncoding::Signed24, 24, 0.99999}, {WavEncoding::Float32, 32, 0.0},
        {WavEncoding::Float32, 32, 0.75},     {WavEncoding::Signed32, 32, 0.0},
        {WavEncoding::Signed32, 32, 0.9999},  {WavEncoding::Float64, 64, 0.0},
        {WavEncoding::Float64, 64, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        SCOPED_TRACE(c.fraction);
        const std::string file = wavFile(c.encoding, 1, 44100, everyValue(c.fraction));
        const WavInfo info = readWavInfo(std::int64_t(file.size()), readFrom(file));
        EXPECT_EQ(info.encoding, c.encoding);
        EXPECT_EQ(info.bits, c.bits);
        EXPECT_EQ(info.channels, 1);
        EXPECT_EQ(info.rate, 44100u);
        EXPECT_EQ(info.frames, 256);
        const auto samples = readChannel(file, 0);
        ASSERT_EQ(samples.size(), 256u);
        for (int s = 0; s < 256; ++s) {
            ASSERT_EQ(samples[static_cast<std::size_t>(s)], s) << "value " << s;
        }
    }
}

TEST(WavTest, EightBitFilesKeepTheirBytesAndOddLengthsArePadded) {
    const std::vector<unsigned char> samples = {0, 1, 127, 128, 129, 255, 7};
    std::vector<double> values;
    for (const unsigned char s : samples) {
        values.push_back(s - 128.0);
    }
    std::string file = wavHeader(WavEncoding::Unsigned8, 1, 11500, samples.size());
    appendWavSamples(file, WavEncoding::Unsigned8, values);
    file += wavPadding(WavEncoding::Unsigned8, 1, samples.size());
    EXPECT_EQ(file.size() % 2, 0u);
    EXPECT_EQ(file.size(), 44u + samples.size() + 1);
    EXPECT_EQ(file.substr(44, samples.size()), std::string(samples.begin(), samples.end()));
    EXPECT_EQ(readChannel(file, 0), samples);
    EXPECT_EQ(readWavInfo(std::int64_t(file.size()), readFrom(file)).rate, 11500u);
}

std::vector<double> readValues(const std::string& file, int channel) {
    const WavInfo info = readWavInfo(std::int64_t(file.size()), readFrom(file));
    const auto bytes = readFrom(file)(framesOffset(info, 0),
                                      static_cast<std::size_t>(info.frames * info.frameBytes));
    std::vector<double> values;
    sampleValues(info, bytes, channel, values);
    return values;
}

// Data bytes laid out by hand, so that the reader is held to the format and not only
// to the writer.
std::string handMade(int tag, int bits, const std::string& data) {
    std::string f = "RIFF";
    putLittle(f, 36 + data.size(), 4);
    f += "WAVEfmt ";
    putLittle(f, 16, 4);
    putLittle(f, static_cast<std::uint64_t>(tag), 2);
    putLittle(f, 1, 2);
    putLittle(f, 1000, 4);
    putLittle(f, 1000u * static_cast<unsigned>(bits / 8), 4);
    putLittle(f, static_cast<std::uint64_t>(bits / 8), 2);
    putLittle(f, static_cast<std::uint64_t>(bits), 2);
    f += "data";
    putLittle(f, data.size(), 4);
    return f + data;
}

TEST(WavTest, EachEncodingReadsAtItsOwnResolution) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        std::string file;
        std::vector<double> values;
    } cases[] = {
        {"8-bit", handMade(1, 8, std::string("\x00\x7F\x80\x81\xFF", 5)), {-128, -1, 0, 1, 127}},
        {"16-bit",
         handMade(1, 16, std::string("\x00\x80\xFF\xFF\x00\x00\x01\x00\xFF\x7F", 10)),
         {-32768, -1, 0, 1, 32767}},
        {"24-bit",
         handMade(1, 24, std::string("\x00\x00\x80\xFE\xFF\xFF\x01\x00\x00\xFF\xFF\x7F", 12)),
         {-8388608, -2, 1, 8388607}},
        {"32-bit",
         handMade(
             1, 32,
             std::string("\x00\x00\x00\x80\xFF\xFF\xFF\xFF\x01\x00\x00\x00\xFF\xFF\xFF\x7F", 16)),
         {-2147483648.0, -1, 1, 2147483647.0}},
        // 1.0f, -0.5f and the smallest step below 1.0f.
        {"32-bit float",
         handMade(3, 32, std::string("\x00\x00\x80\x3F\x00\x00\x00\xBF\xFF\xFF\x7F\x3F", 12)),
         {1.0, -0.5, 1.0 - std::ldexp(1.0, -24)}},
        // 0.1 (0x3FB999999999999A), which no float holds, and a quiet NaN.
        {"64-bit float",
         handMade(
             3, 64,
             std::string("\x9A\x99\x99\x99\x99\x99\xB9\x3F\x00\x00\x00\x00\x00\x00\xF8\x7F", 16)),
         {0.1, nan}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto values = readValues(c.file, 0);
        ASSERT_EQ(values.size(), c.values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (std::isnan(c.values[i])) {
                EXPECT_TRUE(std::isnan(values[i]));
            } else {
                EXPECT_EQ(values[i], c.values[i]) << "sample " << i;
            }
        }
        // The writer puts the same values back as the same bytes.
        const WavInfo info = readWavInfo(std::int64_t(c.file.size()), readFrom(c.file));
        std::string again;
        appendWavSamples(again, info.encoding, values);
        EXPECT_EQ(again, c.file.substr(44)) << "written again";
    }
}

TEST(WavTest, WriterRoundsIntegersAndKeepsThemInRange) {
    std::string out;
    appendWavSamples(
        out, WavEncoding::Signed16,
        std::vector<double>{1.4, -1.6, 40000, -40000, std::numeric_limits<double>::quiet_NaN()});
    EXPECT_EQ(out, std::string("\x01\x00\xFE\xFF\xFF\x7F\x00\x80\x00\x00", 10));
}

TEST(WavTest, AnyChannelOfAnInterleavedFile) {
    // Three channels: a ramp, its mirror and silence.
    std::vector<double> frames;
    for (int s = 0; s < 256; ++s) {
        frames.push_back((s - 128) / 128.0);
        frames.push_back((127 - s) / 128.0);
        frames.push_back(0.0);
    }
    for (const auto encoding :
         {WavEncoding::Unsigned8, WavEncoding::Signed16, WavEncoding::Signed24,
          WavEncoding::Signed32, WavEncoding::Float32, WavEncoding::Float64}) {
        SCOPED_TRACE(bitsOf(encoding));
        const std::string file = wavFile(encoding, 3, 8000, frames);
        const auto first = readChannel(file, 0);
        const auto second = readChannel(file, 1);
        const auto third = readChannel(file, 2);
        ASSERT_EQ(first.size(), 256u);
        for (int s = 0; s < 256; ++s) {
            const auto i = static_cast<std::size_t>(s);
            ASSERT_EQ(first[i], s);
            ASSERT_EQ(second[i], 255 - s);
            ASSERT_EQ(third[i], 128);
        }
        const auto values = readValues(file, 1);
        const double top = isFloat(encoding) ? 1.0 : std::ldexp(1.0, bitsOf(encoding) - 1);
        ASSERT_EQ(values.size(), 256u);
        EXPECT_EQ(values[0], 127 / 128.0 * top);
        EXPECT_EQ(values[255], -128 / 128.0 * top);
        const WavInfo info = readWavInfo(std::int64_t(file.size()), readFrom(file));
        EXPECT_THROW(eightBitSamples(info, std::string(size_t(info.frameBytes), '\0'), 3),
                     std::invalid_argument);
    }
}

TEST(WavTest, FloatsOutsideFullScaleAndNotANumberStayOnTheScale) {
    const struct {
        double value;
        int eightBit;
    } cases[] = {
        {-1.0, 0},
        {-5.0, 0},
        {1.0, 255},
        {40.0, 255},
        {0.0, 128},
        {-1e-9, 127},
        {0.999, 255},
        {std::numeric_limits<double>::quiet_NaN(), 128},
        {std::numeric_limits<double>::infinity(), 255},
        {-std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::vector<double> one = {c.value};
        EXPECT_EQ(readChannel(wavFile(WavEncoding::Float32, 1, 100, one), 0).at(0), c.eightBit);
        EXPECT_EQ(eightBitOf(c.value), c.eightBit);
    }
}

TEST(WavTest, WriterRefusesWhatAHeaderCannotSay) {
    const std::vector<double> two = {0.0, 0.0};
    EXPECT_THROW(wavFile(WavEncoding::Signed16, 0, 100, two), std::invalid_argument);
    EXPECT_THROW(wavFile(WavEncoding::Signed16, 3, 100, two), std::invalid_argument);
    EXPECT_THROW(wavFile(WavEncoding::Signed16, 1, 0, two), std::invalid_argument);
}

} // namespace
} // namespace zentrova::formats
