/*
 * Starts the program around a samples folder and gives the tests files and user actions to work
 * with. SetUp makes the folder, starts the program and then clears messages and beeps, so that a
 * test counts only its own. The writers put files straight on disk, past the program, so they
 * belong before the folder is opened; choose then finds a file by its row and double-clicks it.
 */
#include "tests/disk/disk_fixture.h"

#include <fstream>

namespace zentrova::testing {

namespace fs = std::filesystem;

void DiskFixture::SetUp() {
    fs::create_directories(samples());
    ASSERT_TRUE(start());
    clearMessages();
}

void DiskFixture::clearMessages() {
    platform.messages.clear();
    platform.beeps = 0;
}

fs::path DiskFixture::writeTza(const fs::path& folder, const std::string& name, int count) {
    std::string bytes = "ZENTROVA101000AAAAAA";
    for (int i = 0; i < count; ++i) {
        bytes += static_cast<char>(sample(i));
    }
    bytes += "\r\n";
    // The unnamed stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return folder / name;
}

fs::path DiskFixture::writeFile(const fs::path& folder, const std::string& name, std::size_t length,
                                const std::string& header) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<char>(i % 251);
    }
    // The header is clipped to length, and CR LF goes in after it: with length 5, bytes 3 and 4
    // are CR LF whatever the header holds.
    bytes.replace(0, std::min(header.size(), length), header.substr(0, length));
    if (length >= 2) {
        bytes[length - 2] = '\r';
        bytes[length - 1] = '\n';
    }
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return folder / name;
}

int DiskFixture::row(const std::string& name) {
    const auto& files = dirForm().get<toolkit::FileList>("File1").files();
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void DiskFixture::choose(int slot, const std::string& folder, const std::string& name) {
    click(main<toolkit::CommandButton>("PSDirectory", slot));
    ASSERT_TRUE(dirForm().visible());
    run([&] { dir<toolkit::DirList>("Dir1").userOpen(folder); });
    const int r = row(name);
    ASSERT_GE(r, 0) << name << " is not listed in " << folder;
    run([&] { dir<toolkit::FileList>("File1").userActivate(r); });
}

} // namespace zentrova::testing
