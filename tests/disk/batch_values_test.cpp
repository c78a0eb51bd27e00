// A recorded file's batch at its source's own resolution, with the scale that says what
// its values mean: what measurements of a file read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "disk/slot_recording.h"
#include "tests/formats/wav_fixture.h"
#include "tests/support/temp_dir.h"
#include "toolkit/failure.h"

namespace zentrova::disk {
namespace {

TEST(BatchValuesTest, EachSourceGivesItsOwnValuesAndScale) {
    testing::TempDir dir;
    // Two channels: a ramp below one 8-bit step, and -0.25 of full scale.
    std::vector<double> frames;
    for (int n = 0; n < 2 * 1024; ++n) {
        frames.push_back(n / 8388608.0);
        frames.push_back(-0.25);
    }
    dir.write("s24.wav", formats::wavFile(formats::WavEncoding::Signed24, 2, 96000, frames));
    dir.write("f64.wav", formats::wavFile(formats::WavEncoding::Float64, 2, 96000, frames));
    std::string tza = "ZENTROVA101000AAAAAA";
    for (int n = 0; n < 1024; ++n) {
        tza += static_cast<char>(n % 251);
    }
    dir.write("12152001143005.TZA", tza + "\r\n");

    const BatchValues s24 = batchValues(dir / "s24.wav", 3, 0, 1);
    ASSERT_EQ(s24.values.size(), 1024u);
    EXPECT_EQ(s24.values[5], 1024 + 5);
    EXPECT_EQ(s24.scale.bits, 24);
    EXPECT_EQ(s24.scale.fullScalePeak, 8388608.0);
    EXPECT_EQ(batchValues(dir / "s24.wav", 3, 1, 0).values[9], -2097152);

    const BatchValues f64 = batchValues(dir / "f64.wav", 3, 0, 1);
    EXPECT_EQ(f64.values[5], (1024 + 5) / 8388608.0);
    EXPECT_TRUE(f64.scale.isFloat());
    EXPECT_EQ(f64.scale.fullScalePeak, 1.0);

    const BatchValues own = batchValues(dir / "12152001143005.TZA", 2, 0, 0);
    ASSERT_EQ(own.values.size(), 1024u);
    EXPECT_EQ(own.values[300], 300 % 251);
    EXPECT_EQ(own.scale.bits, 8);
    EXPECT_EQ(own.scale.midpoint, 127.5);

    try {
        batchValues(dir / "s24.wav", 3, 0, 2);
        ADD_FAILURE() << "a third batch was read";
    } catch (const toolkit::Failure& f) {
        EXPECT_EQ(f.code(), toolkit::failure_codes::InputPastEnd);
        EXPECT_NE(f.description().find("has no batch 2: it holds 2 whole batch(es)"),
                  std::string::npos);
    }
}

} // namespace
} // namespace zentrova::disk
