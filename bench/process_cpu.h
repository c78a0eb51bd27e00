#pragma once
// For benchmarks of a whole program's cost: the process's CPU time so far, and the share
// of a core it takes while its event loop runs as the program's own does (sleeping while
// no event is due).

#include <sys/resource.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace zentrova::bench {

inline double processCpuSeconds() {
    rusage use{};
    ::getrusage(RUSAGE_SELF, &use);
    return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
}

// Runs the event loop for `seconds`; the share of a core the process took meanwhile.
inline double coreShareOfEventLoop(double seconds) {
    const double cpuStart = processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    const double wall = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    return (processCpuSeconds() - cpuStart) / wall;
}

} // namespace zentrova::bench
