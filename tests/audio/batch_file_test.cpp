// A sound card's batch saved as a WAV file: read back value for value at its own
// resolution, named by its time, never in the place of a file that is there.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/batch_file.h"
#include "formats/wav_reader.h"
#include "platform/atomic_file.h"
#include "tests/support/temp_dir.h"
#include "toolkit/failure.h"

namespace zentrova::audio {
namespace {

using formats::WavEncoding;

// Makes 1024 values that the encoding can hold exactly, so that a test may compare what is read
// back with plain equality. Integer encodings count in their own steps, floats run from -1 to 1.
std::vector<double> madeValues(WavEncoding e) {
    // For Signed16 this is 2 to the power 15, 32768; Unsigned8 gives 128, its values being centred
    // on zero here.
    const double full = formats::isFloat(e) ? 1.0 : std::ldexp(1.0, formats::bitsOf(e) - 1);
    std::vector<double> v;
    for (int i = 0; i < 1024; ++i) {
        double x = 0.9 * full * std::sin(2 * M_PI * 37.3 * i / 1024);
        // Without the rounding, or the cast to float, the file would hold a neighbouring value and
        // the exact comparison would fail.
        v.push_back(formats::isFloat(e) ? static_cast<float>(x) : std::round(x));
    }
    // Both ends of the range.
    v[0] = formats::isFloat(e) ? -1.0 : -full;
    // Integer ranges reach one step less above zero than below it: 16 bits run from -32768 to
    // 32767.
    v[1] = formats::isFloat(e) ? 1.0 : full - 1;
    return v;
}

TEST(LiveBatchFile, ReadsBackValueForValueInEveryEncoding) {
    for (const WavEncoding e :
         {WavEncoding::Unsigned8, WavEncoding::Signed16, WavEncoding::Signed24,
          WavEncoding::Signed32, WavEncoding::Float32}) {
        const std::vector<double> values = madeValues(e);
        // The stream has two channels while the values are those of one, so the header must not
        // simply repeat the stream's count.
        const StreamFormat format{e, 2, 44100};
        const std::string bytes = liveBatchWav(values, format);
        // The reader asks for bytes by offset and length; here they come from the string, so no
        // file is needed.
        const formats::WavInfo info = formats::readWavInfo(
            static_cast<std::int64_t>(bytes.size()),
            [&](std::int64_t at, std::size_t n) { return bytes.substr(at, n); });
        EXPECT_EQ(info.encoding, e);
        EXPECT_EQ(info.channels, 1) << "one channel of the stream is saved";
        EXPECT_EQ(info.rate, 44100u);
        ASSERT_EQ(info.frames, 1024);
        std::vector<double> back;
        formats::sampleValues(info, std::string_view(bytes).substr(info.dataOffset), 0, back);
        EXPECT_EQ(back, values) << encodingName(e);
    }
}

TEST(LiveBatchFile, IsNamedByItsTimeAndASecondOneInTheSameSecondSortsAfter) {
    const toolkit::DateTime t{2027, 1, 3, 14, 5, 9};
    // The name is month, day, year, hour, minute and second, zero-padded: 01 03 2027 14 05 09.
    EXPECT_EQ(liveBatchName(t), "01032027140509.WAV");
    EXPECT_EQ(liveBatchName(t, 2), "01032027140509_002.WAV");
    // A dot sorts before an underscore, so the plain name comes ahead of its numbered followers.
    EXPECT_LT(liveBatchName(t), liveBatchName(t, 2));
    // The number is padded to three digits: _009 sorts before _010, where _9 would sort after _10.
    EXPECT_LT(liveBatchName(t, 9), liveBatchName(t, 10));
}

TEST(LiveBatchFile, ANameThatIsThereIsKeptAndTheBatchTakesTheNext) {
    testing::TempDir dir;
    dir.write("01032027140509.WAV", "kept");
    platform::AtomicFileWriter writer;
    const toolkit::DateTime t{2027, 1, 3, 14, 5, 9};
    const std::vector<double> values(1024, 0.25);
    const StreamFormat format{WavEncoding::Float32, 1, 48000};
    EXPECT_EQ(saveLiveBatch(values, format, t, dir.path(), writer), "01032027140509_002.WAV");
    // The plain name and _002 are both taken by now, so the same time moves on to _003.
    EXPECT_EQ(saveLiveBatch(values, format, t, dir.path(), writer), "01032027140509_003.WAV");
    EXPECT_EQ(dir.read("01032027140509.WAV"), "kept");
    EXPECT_EQ(dir.read("01032027140509_002.WAV"), liveBatchWav(values, format));
}

// The folder is never created, so the save must throw a Failure whose text holds the plain,
// unnumbered name. An exception of another type is not caught and fails the test.
TEST(LiveBatchFile, AFolderThatCannotBeWrittenIsAFailureNamingTheFile) {
    testing::TempDir dir;
    platform::AtomicFileWriter writer;
    const std::vector<double> values(1024, 0.0);
    try {
        saveLiveBatch(values, {WavEncoding::Signed16, 1, 48000}, {2027, 1, 3, 14, 5, 9},
                      dir / "missing", writer);
        FAIL() << "saved into a folder that is not there";
    } catch (const toolkit::Failure& f) {
        EXPECT_NE(f.description().find("01032027140509.WAV"), std::string::npos) << f.description();
    }
}

} // namespace
} // namespace zentrova::audio
