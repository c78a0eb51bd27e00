// The sound card as the window's source, on the started program against a real sound
// server: a batch lands as every source's does, at its own resolution, with "Audio
// Mode" on the mode label; Save Next Batch saves it; a fault is told once in the error
// window and the next Single Plot tries again; the unit taking over puts the window
// back. And the same through zentrova-analyse capture and sources.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

#include "audio/audio_messages.h"
#include "audio/sound_card.h"
#include "formats/wav_reader.h"
#include "measure/measurement.h"
#include "tests/app/run_program.h"
#include "tests/audio/played_signal.h"
#include "tests/audio/sound_server.h"
#include "tests/core/app_fixture.h"

namespace zentrova::audio {
namespace {

namespace tk = toolkit;
using testing::kTestMonitor;

// Reads in binary so that the WAV bytes arrive unchanged; a file that cannot be opened gives an
// empty string.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the started program with a sound card source beside it, recording the test sink's monitor.
// Tests drive the card directly and read the result from the main form, the error window and the
// shared context.
class SoundCardSource : public testing::AppFixture {
protected:
    // The order matters: the server is needed first, the card is built on the context of an app
    // already started, and the hooks are in place before an input is chosen.
    void SetUp() override {
        ZENTROVA_NEED_SOUND_SERVER(server);
        ASSERT_TRUE(start());
        card = std::make_unique<SoundCard>(app().context());
        // The hook reaches the card through the fixture, so it may be called only while the card
        // exists.
        app().context().call.otherSourceTaken = [this] { card->otherSourceTaken(); };
        app().context().call.showinput = [this] { ++inputPlots; };
        // The channel counts from 0 here, so this is channel 1 of the played file, the 997 Hz
        // tone.
        card->choose({kTestMonitor, 48000, 0});
    }
    // The card goes while the app and the server still stand; the fixture's members are destroyed
    // only after TearDown.
    void TearDown() override { card.reset(); }

    bool shown(const char* label) { return mainForm().get<tk::Label>(label).visible(); }
    // The error window's text, or empty while it is not shown.
    std::string errorText() {
        std::string all;
        // A hidden window counts as empty even if its labels keep their old text. Tests can
        // therefore hide it and see whether a fault is told again.
        if (!app().errorForm().visible()) {
            return all;
        }
        for (const auto& c : app().errorForm().controls()) {
            if (c->kind() == tk::ControlKind::Label) {
                // Each caption ends with a newline, so a search for "Sound card\n" matches only
                // where a caption ends with those words.
                all += app().errorForm().get<tk::Label>(c->name()).caption() + "\n";
            }
        }
        return all;
    }
    // A Single Plot well inside the played signal.
    void steadyPlot() {
        // Gives the player time to start, so the batch holds the tone and not the silence before
        // it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        card->singlePlot();
    }

    testing::SoundServer server;
    testing::TempDir played;
    std::unique_ptr<SoundCard> card;
    // Counts calls of the showinput hook, which SetUp replaces, so a test can tell how often a
    // plot was asked for.
    int inputPlots = 0;
};

TEST_F(SoundCardSource, SinglePlotLandsABatchAtItsOwnResolutionInAudioMode) {
    server.play(testing::writePlayedSignal(played, 20.0));
    steadyPlot();
    // Checked first, and fatal: after a fault there would be no batch for the checks below to
    // judge.
    ASSERT_EQ(errorText(), "");
    EXPECT_TRUE(shown("Active2"));
    EXPECT_EQ(mainForm().get<tk::Label>("Active2").caption(), kAudioModeCaption);
    EXPECT_FALSE(shown("Active0"));
    EXPECT_FALSE(shown("Active1"));
    EXPECT_NE(mainForm().caption().find("sound card"), std::string::npos) << mainForm().caption();
    const state::ShownBatch& b = app().context().shown;
    EXPECT_TRUE(b.taken);
    ASSERT_EQ(b.values.size(), 1024u);
    EXPECT_EQ(b.rateHz, 48000.0);
    EXPECT_TRUE(b.scale.isFloat());
    EXPECT_EQ(inputPlots, 1);
    // The plots' eight-bit view is the batch's, as a WAV file's is.
    for (std::size_t i = 0; i < 1024; ++i) {
        // Samples is filled from index 1, so the batch's value 0 belongs in Samples[1] and value
        // 1023 in Samples[1024].
        ASSERT_EQ(m().Samples[i + 1], formats::eightBitOf(b.values[i])) << i;
    }
    const measure::Measurement mm = measure::measureBatch(b.values, 48000.0, b.scale);
    // 997 Hz lies at bin 997 * 1024 / 48000, about 21.27. A bin is 46.875 Hz wide, so the
    // tolerance is about half a hertz.
    EXPECT_NEAR(mm.fundamentalBin.value, testing::kChannel1.hz * 1024 / 48000, 0.01);
    EXPECT_NEAR(mm.fundamentalDbfs.value, testing::kChannel1.dbfs, 0.2);
    EXPECT_FALSE(card->running()) << "a single plot lets its stream go";
}

TEST_F(SoundCardSource, SaveNextBatchWritesTheBatchAsAWavFileAtItsResolution) {
    server.play(testing::writePlayedSignal(played, 20.0));
    // This only asks for the save; the batch of the next plot is the one written, so it has to
    // come before steadyPlot.
    card->saveNextBatch();
    steadyPlot();
    ASSERT_EQ(errorText(), "");
    ASSERT_FALSE(card->lastSaved().empty());
    // The request is used up by one batch.
    EXPECT_FALSE(card->savePending());
    // lastSaved is a name within the work folder, not a full path.
    const std::string bytes = readAll(work() / card->lastSaved());
    const formats::WavInfo info =
        formats::readWavInfo(static_cast<std::int64_t>(bytes.size()),
                             [&](std::int64_t at, std::size_t n) { return bytes.substr(at, n); });
    EXPECT_EQ(info.encoding, formats::WavEncoding::Float32);
    EXPECT_EQ(info.rate, 48000u);
    std::vector<double> back;
    formats::sampleValues(info, std::string_view(bytes).substr(info.dataOffset), 0, back);
    // Exact equality holds because the file keeps the stream's 32-bit floats, with no rounding to
    // fewer bits.
    EXPECT_EQ(back, app().context().shown.values);
}

TEST_F(SoundCardSource, RunShowsTheNewestBatchAtEachTickAndStopsWhenTheUnitTakesOver) {
    server.play(testing::writePlayedSignal(played, 20.0));
    card->setRunning(true);
    ASSERT_TRUE(card->running());
    // A changed serial is how the loop knows that a tick put a new batch on show; ticks that find
    // nothing new leave it alone.
    std::uint64_t serial = app().context().shown.serial;
    int landed = 0;
    // Five batches of 1024 samples last about 107 ms at 48 kHz, so two seconds is only a limit
    // against waiting for ever.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (landed < 5 && std::chrono::steady_clock::now() < end) {
        card->tick();
        if (app().context().shown.serial != serial) {
            serial = app().context().shown.serial;
            ++landed;
        }
        // Shorter than the 21.3 ms a batch lasts, so the ticks come faster than the batches.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(landed, 5);
    EXPECT_EQ(card->dropped(), 0);
    const std::string audioTitle = mainForm().caption();
    // The unit's Single Plot makes it the source again.
    mainForm().get<tk::Label>("ZentrovaUnit").userClick();
    // The takeover comes from clicks on the form, as a user would make it; the test itself tells
    // the card nothing.
    mainForm().get<tk::CommandButton>("SinglePlot").userClick();
    EXPECT_FALSE(card->running());
    EXPECT_FALSE(shown("Active2"));
    EXPECT_TRUE(shown("Active0"));
    EXPECT_EQ(mainForm().caption().find("sound card"), std::string::npos) << mainForm().caption();
}

// A fault is told once, the run stops, what was saved stays; the next Single Plot tries
// again and works once the server is back.
TEST_F(SoundCardSource, TheServerStoppedMidRunIsToldOnceAndTheNextSinglePlotTriesAgain) {
    server.play(testing::writePlayedSignal(played, 20.0));
    card->saveNextBatch();
    steadyPlot();
    // Noted before the server stops, to check later that the fault leaves the finished file in
    // place.
    const std::string saved = card->lastSaved();
    ASSERT_FALSE(saved.empty());
    card->setRunning(true);
    server.stop();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Stopping the server does not end the run by itself; a tick has to meet the fault, so the
    // loop ticks until the card gives up or five seconds pass.
    while (card->running() && std::chrono::steady_clock::now() < end) {
        card->tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(card->running());
    EXPECT_NE(errorText().find(serverGoneMessage()), std::string::npos) << errorText();
    EXPECT_EQ(errorText().find("Drive not ready"), std::string::npos) << errorText();
    EXPECT_NE(errorText().find("Sound card\n"), std::string::npos) << errorText();
    EXPECT_TRUE(std::filesystem::exists(work() / saved));
    // With the window hidden, any text found after the next tick would mean the fault was told a
    // second time.
    app().errorForm().hide();
    card->tick(); // nothing more is said
    EXPECT_EQ(errorText(), "");
    card->singlePlot();
    // The server is still down, so this is a new attempt that fails to connect, with a different
    // message from the one for a server lost mid-run.
    EXPECT_NE(errorText().find("No sound server answers"), std::string::npos) << errorText();
    app().errorForm().hide();
    // A second server takes the place of the fixture's stopped one; the same card then works
    // without choosing its input again.
    testing::SoundServer again;
    ASSERT_TRUE(again.running()) << again.error();
    again.play(testing::writePlayedSignal(played, 20.0));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    card->singlePlot();
    EXPECT_EQ(errorText(), "");
    EXPECT_TRUE(shown("Active2"));
}

TEST(SoundCardCommands, SourcesAndCaptureWriteWhatWasPlayed) {
    testing::SoundServer server;
    ZENTROVA_NEED_SOUND_SERVER(server);
    testing::TempDir dir;
    const testing::ProgramRun sources =
        testing::runProgram(ZENTROVA_ANALYSE, {"sources"}, dir.path());
    EXPECT_EQ(sources.exitCode, 0) << sources.err;
    // The tab closes the name's field, so a longer name that merely begins the same way does not
    // match.
    EXPECT_NE(sources.out.find(std::string(kTestMonitor) + "\t"), std::string::npos) << sources.out;
    EXPECT_NE(sources.out.find("\tdefault\n"), std::string::npos) << sources.out;

    server.play(testing::writePlayedSignal(dir, 20.0));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // On the command line channels count from 1: --channel=2 is the clean 3 kHz tone, where the
    // fixture's choose would take 1 for it.
    const testing::ProgramRun capture =
        testing::runProgram(ZENTROVA_ANALYSE,
                            {"capture", std::string("--source=audio:") + kTestMonitor,
                             "--channel=2", "--count=12", (dir / "out").string()},
                            dir.path());
    ASSERT_EQ(capture.exitCode, 0) << capture.err;
    EXPECT_NE(capture.out.find("captured 12 batches"), std::string::npos) << capture.out;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir / "out")) {
        files.push_back(e.path());
    }
    ASSERT_EQ(files.size(), 12u);
    // A directory is listed in no promised order; sorting settles which file is the last one.
    std::sort(files.begin(), files.end());
    const std::string bytes = readAll(files.back());
    const formats::WavInfo info =
        formats::readWavInfo(static_cast<std::int64_t>(bytes.size()),
                             [&](std::int64_t at, std::size_t n) { return bytes.substr(at, n); });
    // Each batch has its own file, so every file holds 1024 frames, not the whole capture.
    ASSERT_EQ(info.frames, 1024);
    std::vector<double> values;
    formats::sampleValues(info, std::string_view(bytes).substr(info.dataOffset), 0, values);
    const measure::Measurement mm =
        measure::measureBatch(values, info.rate, state::SampleScale::floating());
    // 3000 * 1024 / 48000 is exactly bin 64; channel 1's tone would be near 21.27, so this also
    // shows that the right channel was recorded.
    EXPECT_NEAR(mm.fundamentalBin.value, testing::kChannel2.hz * 1024 / 48000, 0.01);
    EXPECT_NEAR(mm.fundamentalDbfs.value, testing::kChannel2.dbfs, 0.2);
}

// A channel the input does not have, in the window and on the command line: said with
// what the input has, nothing recorded.
TEST_F(SoundCardSource, AChannelTheInputDoesNotHaveIsSaidOnce) {
    // Index 4 counts from 0, so the message must speak of channel 5; the command's --channel=3
    // already counts from 1 and is repeated as given.
    card->choose({kTestMonitor, 48000, 4});
    card->singlePlot();
    EXPECT_NE(errorText().find("has 2 channels, not a channel 5"), std::string::npos)
        << errorText();
    // No batch was put on show, so the refusal came without recording anything.
    EXPECT_FALSE(app().context().shown.taken);
    const testing::ProgramRun run = testing::runProgram(
        ZENTROVA_ANALYSE,
        {"capture", std::string("--source=audio:") + kTestMonitor, "--channel=3",
         (played.path() / "out").string()},
        played.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("has 2 channels, not a channel 3"), std::string::npos) << run.err;
}

// Both commands need a server, so each must fail with the same message and status 1, not the
// status 2 of a refused option.
TEST(SoundCardCommands, WithoutAServerBothSaySoWithStatusOne) {
    testing::NoSoundServer none;
    testing::TempDir dir;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"sources"},
          std::vector<std::string>{"capture", "--source=audio", (dir / "out").string()}}) {
        const testing::ProgramRun run = testing::runProgram(ZENTROVA_ANALYSE, args, dir.path());
        EXPECT_EQ(run.exitCode, 1) << args[0];
        EXPECT_NE(run.err.find("No sound server answers"), std::string::npos) << run.err;
    }
    // The output folder may or may not have been made, but it must hold nothing. The exists check
    // comes first because is_empty throws on a path that is not there.
    EXPECT_TRUE(!std::filesystem::exists(dir / "out") || std::filesystem::is_empty(dir / "out"));
}

} // namespace
} // namespace zentrova::audio
