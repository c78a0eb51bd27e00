// zentrova-analyse's argument handling: the input is cut at NUL bytes into arguments
// and handed to the tool's commands on recorded files (capture, which writes files and
// talks to a unit, is left out; export's recordings are made and thrown away, never
// written). Run it with -close_fd_mask=3 to throw the tool's output away
// (scripts/fuzz.sh does).

#include <filesystem>
#include <string_view>
#include <vector>

#include "app/analyse.h"
#include "fuzz/fuzz_input.h"
#include "toolkit/file_writer.h"

namespace {

struct NoWriter : zentrova::toolkit::FileWriter {
    void replace(const std::filesystem::path&, std::string_view) override {}
    void create(const std::filesystem::path&, std::string_view) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto args = zentrova::fuzz::pieces(data, size, 16);
    std::vector<char*> argv;
    static char program[] = "zentrova-analyse";
    argv.push_back(program);
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    static NoWriter writer;
    (void)zentrova::app::analyse(static_cast<int>(argv.size() - 1), argv.data(), writer);
    return 0;
}
