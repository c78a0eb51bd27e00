// The directory window's pattern matcher and the program's path resolution: a pattern
// and a name matched the DOS way, and a program path ("C:\DATA\x") parsed and resolved
// case-insensitively (trailing spaces and drive letters included) against a small
// folder tree, as a folder, as a file and as a listing with the pattern.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_input.h"
#include "platform/dos_pattern.h"
#include "platform/host_file_system.h"
#include "platform/program_path.h"
#include "toolkit/failure.h"

namespace {

namespace fs = std::filesystem;

const zentrova::platform::HostFileSystem& machine() {
    static const auto* files = [] {
        const fs::path root =
            fs::temp_directory_path() / ("zentrova-fuzz-tree-" + std::to_string(::getpid()));
        fs::create_directories(root / "c" / "Data" / "2001");
        fs::create_directories(root / "d" / "samples");
        for (const char* f : {"c/Data/A.TZA", "c/Data/b.w01", "c/Data/2001/C.QDK",
                              "d/samples/X Y.TZA", "d/samples/15CE3007.W01"}) {
            std::ofstream(root / f) << "x";
        }
        return new zentrova::platform::HostFileSystem(
            zentrova::platform::DriveMap({{'C', root / "c"}, {'D', root / "d"}}));
    }();
    return *files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = zentrova::fuzz::pieces(data, size, 2);
    const std::string& pattern = parts[0];
    const std::string name = parts.size() > 1 ? parts[1] : std::string();
    (void)zentrova::platform::matchesDosPattern(pattern, name);
    using zentrova::toolkit::Failure;
    try {
        (void)zentrova::platform::parseProgramPath(name);
    } catch (const Failure&) {
    }
    const auto& files = machine();
    try {
        const std::string folder = files.resolveFolder(name);
        (void)files.subfolders(folder);
        (void)files.files(folder, pattern);
    } catch (const Failure&) {
    }
    try {
        (void)files.hostFile(name);
    } catch (const Failure&) {
    }
    return 0;
}
