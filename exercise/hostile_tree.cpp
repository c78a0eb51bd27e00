#include "exercise/hostile_tree.h"

#include <array>
#include <fstream>
#include <string>
#include <system_error>

namespace zentrova::exercise {

namespace fs = std::filesystem;

namespace {

// A TZA recording of `batches` batches: its 20-byte header, the samples of a tone, CR LF.
void writeTza(const fs::path& file, int batches) {
    std::string bytes = "ZENTROVA101000AAAAAA";
    for (int i = 0; i < 1024 * batches; ++i) {
        bytes += static_cast<char>(128 + (i * 37 % 200) - 100);
    }
    bytes += "\r\n";
    std::ofstream(file, std::ios::binary) << bytes;
}

// A file of a given length whose bytes are not a recording's.
void writeBytes(const fs::path& file, std::size_t length) {
    std::ofstream out(file, std::ios::binary);
    for (std::size_t i = 0; i < length; ++i) {
        out.put(static_cast<char>(i % 251));
    }
}

const std::array<const char*, 3> kComingAndGoing = {"stick", "tidy/away", "case/Deep"};

} // namespace

void buildHostileTree(const fs::path& root) {
    fs::create_directories(root / "samples" / "deeper" / "deepest");
    writeTza(root / "samples" / "12152001143005.TZA", 4);
    writeTza(root / "samples" / "deeper" / "01012002000000.TZA", 2);
    writeBytes(root / "samples" / "16CA2030.W26", 4118);
    writeBytes(root / "samples" / "SCOPE.QDK", 4118);
    writeBytes(root / "samples" / "SHORT.TZA", 900);
    writeBytes(root / "samples" / "EMPTY.TZA", 0);

    // Names that differ only in letter case, folders too.
    fs::create_directories(root / "case" / "Deep");
    fs::create_directories(root / "CASE" / "DEEP");
    writeTza(root / "case" / "Deep" / "a.TZA", 2);
    writeTza(root / "case" / "Deep" / "A.TZA", 3);
    writeTza(root / "CASE" / "DEEP" / "a.tza", 1);

    // What this user may not read.
    fs::create_directories(root / "locked" / "inside");
    writeTza(root / "locked" / "inside" / "HIDDEN.TZA", 2);
    writeTza(root / "samples" / "UNREADABLE.TZA", 2);
    std::error_code ec;
    fs::permissions(root / "samples" / "UNREADABLE.TZA", fs::perms::none, ec);
    fs::permissions(root / "locked", fs::perms::none, ec);

    // A folder whose name holds a line break, with a recording in it.
    fs::create_directories(root / "two\nlines");
    writeTza(root / "two\nlines" / "11112011111111.TZA", 2);
    fs::create_directories(root / "carriage\rreturn");

    // A sparse file of 3 GiB, too large for the slots' count.
    writeTza(root / "samples" / "HUGE.TZA", 2);
    fs::resize_file(root / "samples" / "HUGE.TZA", std::uintmax_t{3} << 30, ec);

    // A link to its own folder and one to nothing.
    fs::create_directory_symlink(".", root / "samples" / "loop", ec);
    fs::create_symlink("nowhere.TZA", root / "samples" / "DANGLING.TZA", ec);

    for (const char* folder : kComingAndGoing) {
        fs::create_directories(root / folder);
        writeTza(root / folder / "12152001143005.TZA", 2);
    }
}

void shakeTree(const fs::path& root, std::mt19937& random) {
    const fs::path folder =
        root / kComingAndGoing[std::uniform_int_distribution<std::size_t>(0, 2)(random)];
    std::error_code ec;
    if (fs::exists(folder, ec)) {
        fs::remove_all(folder, ec);
    } else {
        fs::create_directories(folder, ec);
        writeTza(folder / "12152001143005.TZA", 2);
    }
}

} // namespace zentrova::exercise
