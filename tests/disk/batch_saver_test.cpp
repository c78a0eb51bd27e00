/*
 * Checks that saving a batch writes a file that can be read back unchanged and never damages an
 * earlier one. The tests call saveBatch with a fixed time, which determines the file name, and a
 * real temporary folder, then read the file through the reader, batch layout and description code.
 * They also follow the state a save touches: the playback position, the error context and the
 * callback that closes playback. These change differently when a save succeeds and when it fails.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "disk/batch_layout.h"
#include "disk/batch_saver.h"
#include "disk/file_description.h"
#include "disk/month_names.h"
#include "disk/sample_file_reader.h"
#include "platform/atomic_file.h"
#include "state/zentrova_module1.h"
#include "tests/support/temp_dir.h"
#include "toolkit/failure.h"

namespace zentrova::disk {
namespace {

namespace fs = std::filesystem;

const toolkit::DateTime kSavedAt{2001, 12, 15, 14, 30, 5};
// One flag for each rate button. A save writes them into the header as digits, here 01000.
const RateButtons kZentrovaNormal{false, true, false, false, false};
const RateButtons kMarvixNormal{false, false, false, true, false};

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        names.push_back(e.path().filename().string());
    }
    return names;
}

class BatchSaverTest : public ::testing::Test {
protected:
    BatchSaverTest() {
        m.SelectedUnit = 1;
        // A position in the middle of playback, so a test can tell whether a save reset it or left
        // it alone.
        m.FilePosition = 4116;
        m.ErrorContext = "before";
        for (int i = 1; i <= 2048; ++i) {
            // 37 is odd, so the values run through all 256 bytes before they repeat.
            m.Samples[i] = static_cast<state::Int16>((i * 37) % 256);
        }
    }

    std::string save(const RateButtons& rates = kZentrovaNormal,
                     const toolkit::DateTime& at = kSavedAt) {
        // The callback only counts, which shows whether playback was closed and how often.
        return saveBatch(m, 2048, rates, at, dir.path(), writer, [this] { ++playbackCloses; });
    }

    state::ZentrovaModule1 m;
    testing::TempDir dir;
    platform::AtomicFileWriter writer;
    int playbackCloses = 0;
};

// Month, day, four-digit year, then hour, minute and second, each padded with zeros, so the length
// of the name never varies.
TEST(TzaFileNameTest, FourteenDigitsFromTheDateAndTime) {
    const struct {
        toolkit::DateTime t;
        const char* name;
    } cases[] = {
        {{2001, 12, 15, 14, 30, 5}, "12152001143005.TZA"},
        {{2030, 1, 2, 0, 0, 0}, "01022030000000.TZA"},
        {{1999, 9, 9, 23, 59, 59}, "09091999235959.TZA"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tzaFileName(c.t), c.name);
    }
}

TEST_F(BatchSaverTest, ASavedFileIsHeaderRawSamplesAndTrailer) {
    EXPECT_EQ(save(), "12152001143005.TZA");

    const std::string bytes = dir.read("12152001143005.TZA");
    ASSERT_EQ(bytes.size(), 2070u);
    // The unit digit 1 follows the name, then the five rate flags 01000 and the filler, 20
    // characters in all.
    EXPECT_EQ(bytes.substr(0, 20), "ZENTROVA101000AAAAAA");
    for (int i = 1; i <= 2048; ++i) {
        // Sample 1 follows the header at offset 20, hence 19 + i.
        ASSERT_EQ(static_cast<unsigned char>(bytes[19 + i]), m.Samples[i]) << i;
    }
    EXPECT_EQ(bytes.substr(2068), "\r\n");
    // The reader's count leaves out the two trailer bytes of the 2070.
    EXPECT_EQ(SampleFileReader(dir / "12152001143005.TZA").byteCount(), 2068);
    // A single entry means that the writer left no temporary file behind.
    EXPECT_EQ(filesIn(dir.path()).size(), 1u);
}

TEST_F(BatchSaverTest, SavingRestartsPlaybackAndKeepsTheStep) {
    save();
    EXPECT_EQ(playbackCloses, 1);
    EXPECT_EQ(m.FilePosition, 0);
    // The file name stands in the error context only while the save runs; success puts the earlier
    // text back.
    EXPECT_EQ(m.ErrorContext, "before");
}

TEST_F(BatchSaverTest, EveryByteValueComesBackUnchanged) {
    // Line ends and other control values stand next to each other, where a text-mode write or read
    // would change or drop them.
    const int special[] = {0, 10, 13, 26, 255, 10, 13};
    for (int i = 0; i < 7; ++i) {
        m.Samples[i + 1] = static_cast<state::Int16>(special[i]);
    }
    for (int i = 8; i <= 263; ++i) {
        m.Samples[i] = static_cast<state::Int16>(i - 8); // every value 0..255
    }
    const state::ZentrovaModule1 saved = m;
    save();

    const SampleFileReader file(dir / "12152001143005.TZA");
    // The 2048 samples of one save come back as two batches of 1024.
    ASSERT_EQ(playableBatches(file.length(), BatchLayout::OneByte), 2);
    state::ZentrovaModule1 back;
    for (int batch = 0; batch < 2; ++batch) {
        takeBatch(back, file.read(batchOffset(batch, BatchLayout::OneByte), 1024),
                  BatchLayout::OneByte);
        for (int i = 1; i <= 1024; ++i) {
            // Each batch is read into samples 1 to 1024, so the second one is compared with the
            // saved samples from 1025 on.
            ASSERT_EQ(back.Samples[i], saved.Samples[batch * 1024 + i]) << batch << " " << i;
        }
    }
}

// A recording is never replaced: a second save in the same second (or by another copy
// of the program) fails with the name, and the first file stays as it was.
TEST_F(BatchSaverTest, ASaveUnderATakenNameFailsAndKeepsTheRecording) {
    save();
    const std::string first = dir.read("12152001143005.TZA");
    for (int i = 1; i <= 2048; ++i) {
        // Different content, so replacing the file would show in its bytes.
        m.Samples[i] = 200;
    }
    // The first save set the position to 0. A new value is needed to see that the failed save
    // leaves it alone.
    m.FilePosition = 4116;
    try {
        save();
        FAIL() << "the recording was replaced";
    } catch (const toolkit::Failure& f) {
        EXPECT_EQ(f.code(), toolkit::failure_codes::FileAlreadyExists);
    }
    // After a failure the name stays in the error context, so a report can say which file was
    // concerned.
    EXPECT_EQ(m.ErrorContext, "12152001143005.TZA");
    EXPECT_EQ(m.FilePosition, 4116);
    // The one close belongs to the first save; the failed one must not interrupt playback.
    EXPECT_EQ(playbackCloses, 1);
    ASSERT_EQ(filesIn(dir.path()), std::vector<std::string>{"12152001143005.TZA"});
    EXPECT_EQ(dir.read("12152001143005.TZA"), first);
}

TEST_F(BatchSaverTest, TheHeaderRecordsTheSecondUnitAndItsRate) {
    m.SelectedUnit = 2;
    const std::string name = save(kMarvixNormal);
    const SampleFileReader file(dir / name);
    EXPECT_EQ(file.headerText(HeaderUse::Description), "ZENTROVA200010AAAAAA");

    state::ZentrovaModule1 names;
    cutMonthNames(names);
    const auto activation = describeFile(name, file.headerText(HeaderUse::Activation),
                                         DescriptionForm::Activation, names.MonthNames);
    EXPECT_EQ(activation.text, "Source = P-Marvix via P-Zentrova  15DEC2001 14:30:05 Normal");
    EXPECT_EQ(activation.scaleAction, ScaleAction::ShowPair);
    // The fourth button was selected, which is index 3 counted from 0.
    EXPECT_EQ(activation.pair, 3);
    EXPECT_EQ(describeFile(name, file.headerText(HeaderUse::Description), DescriptionForm::Details,
                           names.MonthNames)
                  .text,
              "Source = P-Zentrova  15DEC2001 14:30:05");
}

TEST_F(BatchSaverTest, AFileThatCannotBeWrittenIsAReportedFailureNamingTheFile) {
    dir.write("plainfile", "x");
    fs::create_directory(dir / "readonly");
    // Without write permission no file can be created in the folder, but it can still be listed
    // for the check at the end.
    fs::permissions(dir / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    const struct {
        const char* what;
        fs::path folder;
        bool needsPermissions;
    } cases[] = {
        {"missing folder", dir / "missing", false},
        {"a file in place of the folder", dir / "plainfile", false},
        {"read-only folder", dir / "readonly", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsPermissions && ::geteuid() == 0) {
            continue; // permissions do not stop the superuser
        }
        try {
            saveBatch(m, 2048, kZentrovaNormal, kSavedAt, c.folder, writer,
                      [this] { ++playbackCloses; });
            ADD_FAILURE() << "no failure";
        } catch (const toolkit::Failure& f) {
            EXPECT_NE(f.description().find("12152001143005.TZA"), std::string::npos);
        }
        EXPECT_EQ(m.ErrorContext, "12152001143005.TZA");
        // The position and the close count hold through all the cases, so a failed save leaves
        // playback where it was.
        EXPECT_EQ(m.FilePosition, 4116);
        EXPECT_EQ(playbackCloses, 0);
    }
    EXPECT_TRUE(fs::is_empty(dir / "readonly"));
    EXPECT_EQ(dir.read("plainfile"), "x");
}

TEST_F(BatchSaverTest, ABatchLengthOutsideTheBufferIsRefused) {
    // One more than the 2048 samples a batch may have. This is a caller's error and so a different
    // exception from the disk failures, raised before a file appears.
    EXPECT_THROW(saveBatch(m, 2049, kZentrovaNormal, kSavedAt, dir.path(), writer, {}),
                 std::invalid_argument);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

} // namespace
} // namespace zentrova::disk
