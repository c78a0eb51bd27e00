// zentrova-analyse: the commands on recorded files, and capture from a unit.

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/analyse.h"
#include "app/audio_capture.h"
#include "app/capture.h"
#include "zentrova_version.h"

#ifdef ZENTROVA_WITH_QT
#include <QBuffer>
#include <QByteArray>

#include "app/plot_picture.h"
#include "app/spectrogram_png.h"
#include "platform/atomic_file.h"
#include "toolkit/failure.h"

namespace {

std::string writePlotPicture(zentrova::state::ZentrovaModule1& m, bool sync,
                             const std::string& out) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!zentrova::app::plotPicture(m, sync).save(&buffer, "PNG")) {
        return "the picture could not be made";
    }
    try {
        zentrova::platform::writeFileAtomically(out, std::string_view(bytes.data(), bytes.size()));
    } catch (const zentrova::toolkit::Failure& f) {
        return out + ": " + f.description();
    }
    return {};
}

} // namespace
#endif

namespace {

// --version anywhere before "--", with any command or none.
bool versionAsked(int argc, char** argv) {
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (versionAsked(argc, argv)) {
        std::printf("zentrova-analyse %s\n", ZENTROVA_VERSION);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
#ifdef ZENTROVA_WITH_QT
    zentrova::app::setPlotDrawer(writePlotPicture);
    zentrova::app::setSpectrogramDrawer(zentrova::app::spectrogramPng);
#endif
    if (argc >= 2 && std::strcmp(argv[1], "sources") == 0 &&
        (argc == 2 || std::strcmp(argv[2], "--help") != 0)) {
        if (argc > 2) {
            std::fprintf(stderr, "zentrova-analyse: sources takes nothing after it (see "
                                 "zentrova-analyse --help)\n");
            return 2;
        }
        return zentrova::app::runSources();
    }
    if (argc < 2 || std::strcmp(argv[1], "capture") != 0) {
        return zentrova::app::analyse(argc, argv);
    }
    try {
        const std::vector<std::string> args(argv + 2, argv + argc);
        if (zentrova::app::capturesAudio(args)) {
            return zentrova::app::runAudioCapture(zentrova::app::parseAudioCaptureOptions(args));
        }
        const auto options = zentrova::app::parseCaptureOptions(args);
        return zentrova::app::runCapture(options);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "zentrova-analyse: %s (see zentrova-analyse --help)\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zentrova-analyse: %s\n", e.what());
        return 1;
    }
}
