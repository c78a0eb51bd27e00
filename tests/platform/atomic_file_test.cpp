#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "platform/atomic_file.h"
#include "tests/support/temp_dir.h"
#include "toolkit/failure.h"

namespace zentrova::platform {
namespace {

long entriesIn(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder),
                         std::filesystem::directory_iterator());
}

TEST(AtomicFileTest, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    testing::TempDir dir;
    dir.write("ZentrovaSettings.txt", "old contents that are longer\r\n");
    writeFileAtomically(dir / "ZentrovaSettings.txt", std::string(" 888\r\n\0\r\n", 9));
    EXPECT_EQ(dir.read("ZentrovaSettings.txt"), std::string(" 888\r\n\0\r\n", 9));
    EXPECT_EQ(entriesIn(dir.path()), 1); // no temporary file left
}

TEST(AtomicFileTest, AFolderThatIsMissingIsAPathFailureAndWritesNothing) {
    testing::TempDir dir;
    try {
        writeFileAtomically(dir / "missing" / "x.TZA", "abc");
        FAIL() << "no failure";
    } catch (const toolkit::Failure& f) {
        EXPECT_EQ(f.code(), toolkit::failure_codes::PathNotFound);
    }
    EXPECT_EQ(entriesIn(dir.path()), 0);
}

TEST(AtomicFileTest, AFailedRenameKeepsWhatWasThereAndCleansUp) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir / "busy.TZA");
    dir.write("busy.TZA/inside", "kept");
    EXPECT_THROW(writeFileAtomically(dir / "busy.TZA", "new"), toolkit::Failure);
    EXPECT_EQ(dir.read("busy.TZA/inside"), "kept");
    EXPECT_EQ(entriesIn(dir.path()), 1); // no temporary file left
}

} // namespace
} // namespace zentrova::platform
