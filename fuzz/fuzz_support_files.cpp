// The support files that start-up reads, each parsed from the same bytes: settings,
// folder history, reorder table and frequency scales.

#include "fuzz/fuzz_input.h"
#include "state/support_files.h"
#include "toolkit/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    namespace state = zentrova::state;
    try {
        const auto s = state::parseSettings(text);
        (void)state::formatSettings(s.portData, s.selectedUnit, s.currentPath, s.lastFolder);
    } catch (const zentrova::toolkit::Failure&) {
    }
    try {
        const auto h = state::parseHistory(text);
        if (h.size() > state::kHistoryRoom) {
            __builtin_trap(); // more folders than the history has room for
        }
    } catch (const zentrova::toolkit::Failure&) {
    }
    try {
        (void)state::parseReorderTable(text);
    } catch (const zentrova::toolkit::Failure&) {
    }
    try {
        const auto captions = state::parseScales(text);
        (void)state::formatScales(captions);
    } catch (const zentrova::toolkit::Failure&) {
    }
    return 0;
}
