#include "platform/text_viewer.h"

#include "platform/detached_process.h"
#include "toolkit/failure.h"

namespace zentrova::platform {

const std::vector<Viewer>& textViewers() {
    static const std::vector<Viewer> viewers{
        {"xdg-open"}, {"gio", "open"}, {"gedit"}, {"gnome-text-editor"},
        {"kate"},     {"mousepad"},    {"pluma"}, {"xed"},
    };
    return viewers;
}

std::vector<std::string> viewerCommand(const Viewer& viewer, const std::string& file) {
    std::vector<std::string> argv = viewer;
    argv.push_back(file.starts_with('-') ? "./" + file : file);
    return argv;
}

void startTextViewer(const std::string& hostPath, const std::vector<Viewer>& viewers) {
    std::string tried;
    for (const Viewer& viewer : viewers) {
        try {
            startDetached(viewerCommand(viewer, hostPath));
            return;
        } catch (const toolkit::Failure& failure) {
            if (failure.code() != toolkit::failure_codes::FileNotFound) {
                throw;
            }
        }
        std::string words;
        for (const std::string& word : viewer) {
            words += (words.empty() ? "" : " ") + word;
        }
        tried += (tried.empty() ? "" : ", ") + words;
    }
    throw toolkit::Failure(toolkit::failure_codes::FileNotFound,
                           "No text viewer found (tried " + tried + ")");
}

} // namespace zentrova::platform
