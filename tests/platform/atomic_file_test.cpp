#include <gtest/gtest.h>

#include <filesystem>

#include "platform/atomic_file.h"
#include "tests/support/temp_dir.h"
#include "toolkit/failure.h"

namespace zentrova::platform {
namespace {

TEST(AtomicFileTest, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    testing::TempDir dir;
    dir.write("ZentrovaSettings.txt", "old contents that are longer\r\n");
    writeFileAtomically(dir / "ZentrovaSettings.txt", std::string(" 888\r\n\0\r\n", 9));
    EXPECT_EQ(dir.read("ZentrovaSettings.txt"), std::string(" 888\r\n\0\r\n", 9));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(AtomicFileTest, AFolderThatIsMissingIsAPathFailureAndWritesNothing) {
    testing::TempDir dir;
    try {
        writeFileAtomically(dir / "missing" / "x.TZA", "abc");
        FAIL() << "no failure";
    } catch (const toolkit::Failure& f) {
        EXPECT_EQ(f.code(), toolkit::failure_codes::PathNotFound);
    }
}

TEST(AtomicFileTest, AFailedRenameKeepsWhatWasThereAndCleansUp) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir / "busy.TZA");
    dir.write("busy.TZA/inside", "kept");
    EXPECT_THROW(writeFileAtomically(dir / "busy.TZA", "new"), toolkit::Failure);
    EXPECT_EQ(dir.read("busy.TZA/inside"), "kept");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace zentrova::platform
