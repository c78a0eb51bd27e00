#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "disk/sample_file_reader.h"
#include "tests/support/temp_dir.h"
#include "toolkit/failure.h"

namespace zentrova::disk {
namespace {

namespace fc = toolkit::failure_codes;

const std::string kHeader = "ZENTROVA101000AAAAAA";

TEST(SampleFileReaderTest, ByteCountAndHeaderTextsByFileLength) {
    const struct {
        std::size_t length;
        std::int64_t count;
        std::string description; // first 20 bytes, only when the count is above 20
        std::string activation;  // first 15 bytes, or fewer
    } cases[] = {
        {2070, 2068, kHeader, kHeader.substr(0, 15)},
        {23, 21, kHeader, kHeader.substr(0, 15)},
        {22, 20, "", kHeader.substr(0, 15)},
        {10, 8, "", kHeader.substr(0, 10)},
        {0, -2, "", ""},
    };
    testing::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::string bytes = kHeader + std::string(2050, '\x80');
        bytes.resize(c.length);
        dir.write("F.TZA", bytes);
        const SampleFileReader file(dir / "F.TZA");
        EXPECT_EQ(file.length(), static_cast<std::int64_t>(c.length));
        EXPECT_EQ(file.byteCount(), c.count);
        EXPECT_EQ(file.headerText(HeaderUse::Description), c.description);
        EXPECT_EQ(file.headerText(HeaderUse::Activation), c.activation);
    }
}

TEST(SampleFileReaderTest, ReadsExactlyOrFailsPastTheEnd) {
    testing::TempDir dir;
    dir.write("F.W01", std::string("0123456789\r\n"));
    const SampleFileReader file(dir / "F.W01");
    EXPECT_EQ(file.read(4, 6), "456789");
    EXPECT_EQ(file.read(10, 2), "\r\n");
    try {
        file.read(8, 5);
        FAIL() << "no failure";
    } catch (const toolkit::Failure& f) {
        EXPECT_EQ(f.code(), fc::InputPastEnd);
        EXPECT_NE(f.description().find("F.W01"), std::string::npos);
    }
}

TEST(SampleFileReaderTest, FilesThatCannotBeOpenedAreFailuresNamingTheFile) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir / "FOLDER.TZA");
    ASSERT_EQ(::mkfifo((dir / "PIPE.W01").c_str(), 0600), 0);
    const struct {
        std::filesystem::path path;
        int code;
    } cases[] = {
        {dir / "GONE.TZA", fc::FileNotFound},
        {dir / "NOFOLDER" / "GONE.TZA", fc::PathNotFound},
        {dir / "FOLDER.TZA", fc::PathFileAccess},
        {dir / "PIPE.W01", fc::PathFileAccess}, // and the open does not wait for a writer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            SampleFileReader file(c.path);
            ADD_FAILURE() << "no failure";
        } catch (const toolkit::Failure& f) {
            EXPECT_EQ(f.code(), c.code);
            EXPECT_NE(f.description().find(c.path.filename().string()), std::string::npos);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "GONE.TZA"));
}

} // namespace
} // namespace zentrova::disk
