#pragma once
// Merges many requests to show new drawing into at most one per screen frame. A
// continuous run draws thousands of batches a second; the screen shows ~60.

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace zentrova::qt {

class FrameThrottle {
public:
    FrameThrottle(int periodMs, std::function<void()> show);
    FrameThrottle(const FrameThrottle&) = delete;
    FrameThrottle& operator=(const FrameThrottle&) = delete;

    // Shows at once when the last showing is a frame ago, otherwise when it will be.
    void request();

private:
    int periodMs_;
    std::function<void()> show_;
    QTimer timer_;
    QElapsedTimer sinceShown_;
};

// The frame period of the primary screen, in milliseconds.
int screenFramePeriodMs();

} // namespace zentrova::qt
