// The writer on real volumes: a small tmpfs that fills up, and one remounted read-only.
// Mounting needs root (or the capability); without it the tests are skipped and say why.

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/atomic_file.h"
#include "tests/support/temp_dir.h"
#include "toolkit/failure.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

// Mounts a 64 KiB tmpfs inside a temporary folder for each test, so that a full or read-only disk
// is a real one and not a simulated error.
class SmallVolume : public ::testing::Test {
protected:
    void SetUp() override {
        mountPoint_ = dir_ / "volume";
        fs::create_directory(mountPoint_);
        if (::mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, "size=64k") != 0) {
            // Skipping here keeps the test body from running. TearDown still runs, and mounted_ is
            // then false, so nothing is unmounted.
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                         << "); it takes root or CAP_SYS_ADMIN";
        }
        mounted_ = true;
    }
    void TearDown() override {
        // The volume must go before dir_ is destroyed, since a folder with something mounted on it
        // cannot be removed.
        if (mounted_) {
            ::umount(mountPoint_.c_str());
        }
    }
    bool remount(unsigned long flags) {
        // Changes the flags of the existing mount and keeps its files. Passing 0 makes the volume
        // writable again.
        return ::mount("tmpfs", mountPoint_.c_str(), "tmpfs", MS_REMOUNT | flags, "size=64k") == 0;
    }
    std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    long entries() {
        return std::distance(fs::directory_iterator(mountPoint_), fs::directory_iterator());
    }

    testing::TempDir dir_;
    fs::path mountPoint_;
    bool mounted_ = false;
};

TEST_F(SmallVolume, AFullDiskKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const fs::path file = mountPoint_ / "ZentrovaHistory.txt";
    writeFileAtomically(file, "C:\\DATA\r\n");
    {
        // The inner block closes the stream, so the filler's bytes have reached the volume before
        // the next write is tried.
        std::ofstream filler(mountPoint_ / "filler", std::ios::binary);
        filler << std::string(60 * 1024, 'x');
    }
    // 64 KiB less the 60 KiB of filler leaves at most 4 KiB, so 16 KiB cannot fit.
    const std::string big(16 * 1024, 'h');
    try {
        writeFileAtomically(file, big);
        FAIL() << "the full volume took the file";
    } catch (const toolkit::Failure& f) {
        EXPECT_EQ(f.code(), toolkit::failure_codes::DeviceIo);
        EXPECT_NE(f.description().find("ZentrovaHistory.txt"), std::string::npos);
    }
    EXPECT_EQ(read(file), "C:\\DATA\r\n");
    // The old file and the filler; a temporary file left behind would be a third entry.
    EXPECT_EQ(entries(), 2);

    fs::remove(mountPoint_ / "filler");
    // With the filler gone, the old 16 KiB limit no longer bites: the new text fits beside the old
    // file until it takes its place.
    writeFileAtomically(file, big);
    EXPECT_EQ(read(file), big);
    EXPECT_EQ(entries(), 1);
}

TEST_F(SmallVolume, AReadOnlyVolumeKeepsTheOldFile) {
    const fs::path file = mountPoint_ / "ZentrovaSettings.txt";
    writeFileAtomically(file, " 888\r\n");
    // A read-only mount refuses writes even to root, which these tests usually run as and which
    // file permissions would not stop.
    ASSERT_TRUE(remount(MS_RDONLY)) << std::strerror(errno);
    try {
        writeFileAtomically(file, " 632\r\n");
        FAIL() << "the read-only volume took the file";
    } catch (const toolkit::Failure& f) {
        EXPECT_EQ(f.code(), toolkit::failure_codes::PermissionDenied);
    }
    EXPECT_EQ(read(file), " 888\r\n");
    EXPECT_EQ(entries(), 1);
    ASSERT_TRUE(remount(0)) << std::strerror(errno);
    writeFileAtomically(file, " 632\r\n");
    EXPECT_EQ(read(file), " 632\r\n");
}

} // namespace
} // namespace zentrova::platform
