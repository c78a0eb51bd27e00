#include "qt/font_warm_up.h"

#include <fontconfig/fontconfig.h>
#include <locale.h>

#include <mutex>
#include <system_error>

namespace zentrova::qt {

namespace {

std::mutex runningMutex;
FontWarmUp* running = nullptr;

void loadFontConfiguration() {
    // The configuration's decimal numbers are read in the thread's own "C" locale: the
    // main thread sets the program's locale meanwhile (Qt takes the desktop's, then
    // the program sets the decimal point back), and fontconfig reads a number by asking
    // for the decimal point first and converting after.
    const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (c != static_cast<locale_t>(nullptr)) {
        uselocale(c);
    }
    FcInit();
    if (c != static_cast<locale_t>(nullptr)) {
        uselocale(LC_GLOBAL_LOCALE);
        freelocale(c);
    }
}

} // namespace

FontWarmUp::FontWarmUp() {
    try {
        thread_ = std::thread(loadFontConfiguration);
    } catch (const std::system_error&) {
        // No second thread: Qt loads the configuration at the first text.
        return;
    }
    const std::lock_guard lock(runningMutex);
    running = this;
}

FontWarmUp::~FontWarmUp() {
    wait();
}

void FontWarmUp::waitForRunning() {
    FontWarmUp* warmUp = nullptr;
    {
        const std::lock_guard lock(runningMutex);
        warmUp = running;
    }
    if (warmUp != nullptr) {
        warmUp->wait();
    }
}

void FontWarmUp::wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
    const std::lock_guard lock(runningMutex);
    if (running == this) {
        running = nullptr;
    }
}

} // namespace zentrova::qt
