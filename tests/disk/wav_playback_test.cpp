// WAV files in the window: the "All" slot describes and plays them, one channel on the
// eight-bit scale at the header's rate; a header that lies is reported and never
// played; the W?? slot, whose pattern lists ".WAV" names too, plays them as it plays
// every file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "measure/shown_values.h"
#include "tests/disk/disk_fixture.h"
#include "tests/formats/wav_fixture.h"

namespace zentrova::testing {
namespace {

namespace fs = std::filesystem;
namespace tk = toolkit;

// Frame n: channel 1 the eight-bit value n % 256 (with a part of a step below it),
// channel 2 its mirror.
std::vector<double> stereoFrames(int frames) {
    std::vector<double> v;
    for (int n = 0; n < frames; ++n) {
        v.push_back((n % 256 - 128 + 0.5) / 128.0);
        v.push_back((127 - n % 256) / 128.0);
    }
    return v;
}

class WavPlaybackTest : public DiskFixture {
protected:
    void writeBytes(const std::string& name, const std::string& bytes) {
        std::ofstream(samples() / name, std::ios::binary) << bytes;
    }
    // 16-bit stereo at 8000 Hz: 2 whole batches and 500 frames more; samples from 44.
    void writeStereo(const std::string& name) {
        writeBytes(name, formats::wavFile(formats::WavEncoding::Signed16, 2, 8000,
                                          stereoFrames(2 * 1024 + 500)));
    }
    void clickFile(const std::string& name) {
        const int r = row(name);
        ASSERT_GE(r, 0) << name;
        run([&] { dir<tk::FileList>("File1").userSelect(r); });
    }
    long opens() { return app().diskPath().playback.opens(); }
};

TEST_F(WavPlaybackTest, TheAllSlotShowsItsRateBitsAndChannels) {
    writeStereo("tone.wav");
    openFor(3, "C:\\SAMPLES");
    clickFile("tone.wav");
    EXPECT_EQ(dir<tk::Label>("Label1").caption(), "Source = WAV file  8000 Hz  16-bit  2 channels");
    EXPECT_EQ(dir<tk::Label>("Label2").caption(), "File bytes = 10234");
    EXPECT_FALSE(app().errorForm().visible());
}

TEST_F(WavPlaybackTest, TheAllSlotPlaysTheFirstChannelBatchByBatchAtTheHeadersRate) {
    writeStereo("TONE.WAV");
    choose(3, "C:\\SAMPLES", "TONE.WAV");
    EXPECT_FALSE(dirForm().visible());
    EXPECT_EQ(m().PendingSlot, 3);
    EXPECT_EQ(main<tk::Label>("FileClass").caption(),
              "Source = WAV file  8000 Hz  16-bit  2 channels");
    for (int k = 0; k < 5; ++k) {
        EXPECT_FALSE(main<tk::TextBox>("Text1", k).visible()) << k; // no unit's scale
    }
    const long before = opens();
    // Two whole batches of 4096 bytes from 44; the 500 frames after them never play.
    const int positions[] = {44 + 4096, 44 + 8192, 44 + 4096, 44 + 8192};
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(tick());
        EXPECT_FALSE(app().errorForm().visible());
        EXPECT_EQ(m().FilePosition, positions[t]);
        EXPECT_EQ(main<tk::ProgressBar>("ProgressBar1").value(), positions[t]);
        const int first = t % 2 == 0 ? 0 : 1024;
        for (int i = 1; i <= 1024; i += 73) {
            ASSERT_EQ(m().Samples[i], (first + i - 1) % 256) << i;
        }
    }
    EXPECT_EQ(opens() - before, 2) << "one open per pass";
    EXPECT_EQ(measure::shownSampleRate(app().context()), 8000.0);
    // A TZA file played next reads at its own rate, not the WAV file's.
    writeTza(samples(), "12152001143005.TZA", 2048);
    choose(2, "C:\\SAMPLES", "12152001143005.TZA");
    click(main<tk::CommandButton>("SinglePlotDisk"));
    EXPECT_EQ(app().context().shown.source, "12152001143005.TZA");
    EXPECT_EQ(measure::shownSampleRate(app().context()), 1150000.0);
}

TEST_F(WavPlaybackTest, ABatchLandsAtTheFilesOwnResolutionBesideItsEightBitView) {
    writeStereo("tone.wav");
    choose(3, "C:\\SAMPLES", "tone.wav");
    const state::ShownBatch& shown = app().context().shown;
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(tick());
        ASSERT_EQ(shown.values.size(), 1024u);
        EXPECT_EQ(shown.scale.bits, 16);
        EXPECT_EQ(shown.scale.fullScalePeak, 32768.0);
        EXPECT_EQ(shown.scale.midpoint, 0.0);
        // Channel 1 of frame n holds (n % 256 - 127.5) / 128 of full scale: the half
        // step below the eight-bit view is kept.
        for (int i = 0; i < 1024; i += 37) {
            const int n = t * 1024 + i;
            EXPECT_EQ(shown.values[std::size_t(i)], (n % 256 - 127.5) * 256) << i;
            EXPECT_EQ(m().Samples[i + 1], n % 256) << i;
        }
    }
    // A TZA file played next: Samples is the batch itself.
    writeTza(samples(), "12152001143005.TZA", 2048);
    choose(2, "C:\\SAMPLES", "12152001143005.TZA");
    click(main<tk::CommandButton>("SinglePlotDisk"));
    EXPECT_EQ(shown.source, "12152001143005.TZA");
    EXPECT_TRUE(shown.values.empty());
    EXPECT_EQ(shown.scale.bits, 8);
    EXPECT_EQ(shown.scale.midpoint, 127.5);
}

TEST_F(WavPlaybackTest, AHeaderThatLiesIsReportedAndTheFileIsNotChosen) {
    std::string file =
        formats::wavFile(formats::WavEncoding::Signed16, 2, 8000, stereoFrames(2 * 1024));
    file[28] = 1; // the byte rate: 32001 where 8000 frames of 4 bytes take 32000
    writeBytes("LIES.wav", file);
    openFor(3, "C:\\SAMPLES");
    clickFile("LIES.wav");
    ASSERT_TRUE(app().errorForm().visible());
    EXPECT_EQ(app().errorForm().get<tk::Label>("Label2").caption(),
              "Not a readable WAV file: its header gives 32001 bytes a second, but 8000 frames a "
              "second of 4 bytes take 32000: LIES.wav");
    EXPECT_EQ(app().errorForm().get<tk::Label>("Label3").caption(), "Error number 321");
    run([&] { dir<tk::FileList>("File1").userActivate(row("LIES.wav")); });
    EXPECT_EQ(main<tk::Label>("Named", 3).caption(), "No File Selected Yet");
    EXPECT_EQ(m().PendingSlot, 4);
}

TEST_F(WavPlaybackTest, FewerFramesThanABatchAreNotEnough) {
    // 8-bit mono: 1000 frames in 1044 bytes; one batch of 1024 frames in 1068 bytes is
    // enough, though fewer bytes than a sample file needs.
    writeBytes("SHORT.wav", formats::wavFile(formats::WavEncoding::Unsigned8, 1, 8000,
                                             std::vector<double>(1000, 0.0)));
    writeBytes("ONE.wav", formats::wavFile(formats::WavEncoding::Unsigned8, 1, 8000,
                                           std::vector<double>(1024, 0.5)));
    openFor(3, "C:\\SAMPLES");
    clickFile("SHORT.wav");
    EXPECT_EQ(dir<tk::Label>("Label2").caption(), "NOT ENOUGH BYTES IN FILE! = 1042");
    EXPECT_EQ(platform.beeps, 1);
    run([&] { dir<tk::FileList>("File1").userActivate(row("ONE.wav")); });
    EXPECT_EQ(m().PendingSlot, 3);
    ASSERT_TRUE(tick());
    EXPECT_EQ(m().Samples[1024], 192);
}

TEST_F(WavPlaybackTest, AWavFileChangedBetweenPassesIsCheckedAgain) {
    writeStereo("tone.wav");
    choose(3, "C:\\SAMPLES", "tone.wav");
    ASSERT_TRUE(tick());
    ASSERT_TRUE(tick());
    writeBytes("tone.wav", "RIFF");
    ASSERT_TRUE(tick()); // a new pass
    EXPECT_TRUE(app().errorForm().visible());
    EXPECT_FALSE(main<tk::CheckBox>("ContinuousButton1").ticked());
    EXPECT_EQ(m().FilePosition, 0);
}

TEST_F(WavPlaybackTest, TheWSlotPlaysAWavNameTwoBytesASampleAsBefore) {
    writeStereo("TONE.WAV");
    choose(0, "C:\\SAMPLES", "TONE.WAV");
    EXPECT_EQ(main<tk::Label>("FileClass").caption(),
              "Source unknown - Frequency Scale Not Quantifyable");
    ASSERT_TRUE(tick());
    EXPECT_EQ(m().FilePosition, 20 + 2048);
    const std::string bytes = [&] {
        std::ifstream in(samples() / "TONE.WAV", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    for (int i = 1; i <= 1024; i += 97) {
        ASSERT_EQ(m().Samples[i], static_cast<unsigned char>(bytes[std::size_t(20 + 2 * i - 1)]));
    }
}

} // namespace
} // namespace zentrova::testing
