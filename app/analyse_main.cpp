// zentrova-analyse: the commands on recorded files, and capture from a unit.

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/analyse.h"
#include "app/capture.h"

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "capture") != 0) {
        return zentrova::app::analyse(argc, argv);
    }
    try {
        const auto options =
            zentrova::app::parseCaptureOptions(std::vector<std::string>(argv + 2, argv + argc));
        return zentrova::app::runCapture(options);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "zentrova-analyse: %s (see zentrova-analyse --help)\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zentrova-analyse: %s\n", e.what());
        return 1;
    }
}
