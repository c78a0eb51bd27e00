#pragma once
// The active slot's file while it plays: opened once per pass through the file and
// read forward, one piece per batch, until the pass ends or files are closed.

#include <cstdint>
#include <memory>
#include <string>

#include "disk/sample_file_reader.h"

namespace zentrova::disk {

class PlaybackFile {
public:
    // Opens a host file for reading only, closing the one that was open. Throws
    // toolkit::Failure as SampleFileReader does.
    void open(const std::string& hostPath);
    void close() { reader_.reset(); }
    bool isOpen() const { return reader_ != nullptr; }
    std::int64_t length() const { return reader_->length(); }
    const SampleFileReader& reader() const { return *reader_; }
    // Exactly `size` bytes at `offset`; Failure 62 when the file ends before them.
    std::string read(std::int64_t offset, std::size_t size) const {
        return reader_->read(offset, size);
    }
    // How often a file was opened, for measuring playback.
    long opens() const { return opens_; }

private:
    std::unique_ptr<SampleFileReader> reader_;
    long opens_ = 0;
};

} // namespace zentrova::disk
