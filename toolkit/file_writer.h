#pragma once
// How the program writes its files (settings, history, scales, saved batches): whole
// or not at all. The platform layer implements it on the host; tests can make any step
// of a write fail.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace zentrova::toolkit {

// Takes a file's bytes piece by piece, in order.
using ByteSink = std::function<void(std::string_view piece)>;
// Gives a file's bytes to the sink, piece by piece; what it throws ends the write.
using ByteSource = std::function<void(const ByteSink& out)>;

class FileWriter {
public:
    virtual ~FileWriter() = default;
    // Replaces the file at a host path with `bytes`. When that fails, the file that was
    // there stays as it was, nothing else is left behind, and Failure is thrown with the
    // code of the host's error and a description that names the file.
    virtual void replace(const std::filesystem::path& path, std::string_view bytes) = 0;
    // Writes a new file at a host path, never in the place of an entry that is there
    // (nor one that appears while it is written): then Failure with code 58 (file
    // already exists) is thrown and that entry stays as it was. Otherwise as replace().
    virtual void create(const std::filesystem::path& path, std::string_view bytes) = 0;
    // As replace(), with the bytes `source` gives, so that a large file need not be held
    // whole: the host's writer writes each piece as it comes. What the source throws
    // leaves the old file as it was and nothing behind, and is thrown on. This default
    // gathers the pieces and replaces the file with them.
    virtual void replaceStreamed(const std::filesystem::path& path, const ByteSource& source) {
        std::string bytes;
        source([&bytes](std::string_view piece) { bytes += piece; });
        replace(path, bytes);
    }
};

} // namespace zentrova::toolkit
