#include "platform/text_viewer.h"

#include <cstdlib>
#include <string_view>

#include "platform/detached_process.h"

namespace zentrova::platform {

std::vector<std::string> viewerCommand(const char* visual, const std::string& file) {
    std::vector<std::string> argv;
    const std::string_view words = visual == nullptr ? std::string_view{} : visual;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= words.size(); ++i) {
        if (i == words.size() || words[i] == ' ') {
            if (i > start) {
                argv.emplace_back(words.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    if (argv.empty()) {
        argv.emplace_back("xdg-open");
    }
    argv.push_back(file.starts_with('-') ? "./" + file : file);
    return argv;
}

void startTextViewer(const std::string& hostPath) {
    startDetached(viewerCommand(std::getenv("VISUAL"), hostPath));
}

} // namespace zentrova::platform
