// A whole demonstration run at the fastest pace (slider 1000): the Start click, ten
// rounds and the finish, drawn on the Qt image canvas of the demonstration window.

#include <benchmark/benchmark.h>

#include "bench/started_program.h"

namespace {

namespace tk = zentrova::toolkit;

void BM_DemoRunFastestQtCanvas(benchmark::State& state) {
    zentrova::bench::StartedProgram started;
    auto& app = started.app();
    started.click(app.mainForm().get<tk::CommandButton>("SinglePlot"));
    started.click(app.mainForm().get<tk::CommandButton>("Demo"));
    QApplication::processEvents();
    tk::Form& demo = app.demoForm();
    auto& timer = demo.get<tk::Timer>("Timer1");
    auto& start = demo.get<tk::CommandButton>("StartDemo");
    for (auto _ : state) {
        started.click(start);
        while (timer.enabled()) {
            started.gate().tick(timer);
        }
    }
    if (!demo.get<tk::Label>("Label12").visible()) {
        state.SkipWithError("the run did not finish");
    }
}
BENCHMARK(BM_DemoRunFastestQtCanvas)->Unit(benchmark::kMillisecond);

} // namespace
