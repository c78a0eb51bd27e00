#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "formats/wav_reader.h"
#include "formats/wav_writer.h"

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
        {WavEncoding::Float32, 32, 0.75},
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
    const std::string file = eightBitWav(samples, 11500);
    EXPECT_EQ(file.size() % 2, 0u);
    EXPECT_EQ(file.size(), 44u + samples.size() + 1);
    EXPECT_EQ(readChannel(file, 0), samples);
    EXPECT_EQ(readWavInfo(std::int64_t(file.size()), readFrom(file)).rate, 11500u);
}

TEST(WavTest, AnyChannelOfAnInterleavedFile) {
    // Three channels: a ramp, its mirror and silence.
    std::vector<double> frames;
    for (int s = 0; s < 256; ++s) {
        frames.push_back((s - 128) / 128.0);
        frames.push_back((127 - s) / 128.0);
        frames.push_back(0.0);
    }
    for (const auto encoding : {WavEncoding::Unsigned8, WavEncoding::Signed16,
                                WavEncoding::Signed24, WavEncoding::Float32}) {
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
