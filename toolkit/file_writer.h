#pragma once
// How the program writes its files (settings, history, scales, saved batches): whole
// or not at all. The platform layer implements it on the host; tests can make any step
// of a write fail.

#include <filesystem>
#include <string_view>

namespace zentrova::toolkit {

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
};

} // namespace zentrova::toolkit
