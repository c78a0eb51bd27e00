// zentrova-analyse's argument handling: the input is cut at NUL bytes into arguments
// and handed to the tool's own entry point. Run it with -close_fd_mask=3 to throw the
// tool's output away (scripts/fuzz.sh does).

#include <vector>

#include "fuzz/fuzz_input.h"

int zentrova_analyse_main(int argc, char** argv);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto args = zentrova::fuzz::pieces(data, size, 16);
    std::vector<char*> argv;
    static char program[] = "zentrova-analyse";
    argv.push_back(program);
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    (void)zentrova_analyse_main(static_cast<int>(argv.size() - 1), argv.data());
    return 0;
}
