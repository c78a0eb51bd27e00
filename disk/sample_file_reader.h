#pragma once
// Reading a sample file: its length and byte count, its header text and the bytes
// of a batch. The file is opened for reading only (a missing file is never created)
// and stays open until the reader goes, so playback can read it batch after batch.
//
// Example:
//     SampleFileReader file(path);
//     auto header = file.headerText(HeaderUse::Description);
//     auto batch = file.read(batchOffset(0, layout), batchBytes(layout));

#include <cstdint>
#include <filesystem>
#include <string>

namespace zentrova::disk {

enum class HeaderUse {
    Description, // details and selection: the first 20 bytes, when the byte count is above 20
    Activation,  // the first 15 bytes, or as many as the file holds
};

class SampleFileReader {
public:
    // Throws toolkit::Failure naming the file: 53 file not found, 76 path not found,
    // 70 permission denied, 75 for a folder or another file that cannot be read.
    explicit SampleFileReader(const std::filesystem::path& path);
    ~SampleFileReader();
    SampleFileReader(const SampleFileReader&) = delete;
    SampleFileReader& operator=(const SampleFileReader&) = delete;

    std::int64_t length() const { return length_; }
    const std::string& name() const { return name_; }
    std::int64_t byteCount() const;
    std::string headerText(HeaderUse use) const;

    // Exactly `size` bytes from `offset`; throws toolkit::Failure 62 (input past end)
    // when the file ends before them, 57 when the device fails.
    std::string read(std::int64_t offset, std::size_t size) const;

private:
    std::string readUpTo(std::int64_t offset, std::size_t size) const;
    [[noreturn]] void fail(int code, const std::string& what) const;

    std::string name_;
    int fd_ = -1;
    std::int64_t length_ = 0;
};

} // namespace zentrova::disk
