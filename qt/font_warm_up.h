#pragma once
// The font configuration, loaded on a second thread while the program connects to the
// display and makes its windows. Reading the system's font configuration and caches is
// the largest single piece of work before the first picture, and Qt does it on the main
// thread when the first text is drawn. Loaded here first, it is the configuration Qt
// then finds already in place.

#include <thread>

namespace zentrova::qt {

class FontWarmUp {
public:
    // Starts loading. Where no second thread can be started, Qt loads the configuration
    // itself when it first needs it, as it would without this.
    FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;
    // Waits for the loading, if it was not waited for.
    ~FontWarmUp();

    // Waits until the configuration is loaded. Called before the first text is drawn,
    // so that Qt does not load a second one meanwhile.
    void wait();
    // Waits for the loading of the warm-up now running, if there is one: called before
    // a text is laid out that may come before the program's own wait (a message box at
    // the start). Main thread only, as wait().
    static void waitForRunning();

private:
    std::thread thread_;
};

} // namespace zentrova::qt
