#pragma once
// Every file the program writes goes to a temporary file in the same folder and is
// renamed into place, so a failed write never destroys the file that was there.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/platform_failure.h"
#include "platform/write_steps.h"
#include "toolkit/file_writer.h"

namespace zentrova::platform {

class AtomicFileWriter : public toolkit::FileWriter {
public:
    explicit AtomicFileWriter(WriteSteps& steps = hostWriteSteps()) : steps_(steps) {}
    // Throws toolkit::Failure with the code failureCodeOf() gives for the host's error
    // (70 permission denied or read-only, 76 path not found, 57 device I/O error or a
    // full disk, 75 access error) and a description that names the file; the old file
    // then stays and no temporary file is left.
    void replace(const std::filesystem::path& path, std::string_view bytes) override;
    // The same, but the file is put in place only where no entry of its name is; one
    // that is there fails it with code 58 and stays.
    void create(const std::filesystem::path& path, std::string_view bytes) override;
    // Each piece is written to the temporary file as the source gives it.
    void replaceStreamed(const std::filesystem::path& path,
                         const toolkit::ByteSource& source) override;

private:
    void place(const std::filesystem::path& path, const toolkit::ByteSource& source,
               bool replacing);
    // Writes the temporary file; 0, or the errno value of the step that failed. What the
    // source throws removes the temporary file and is thrown on.
    int writeTemporary(const std::filesystem::path& tmp, const toolkit::ByteSource& source);

    WriteSteps& steps_;
};

// The host writer, for callers outside the handlers.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);
void writeNewFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace zentrova::platform
