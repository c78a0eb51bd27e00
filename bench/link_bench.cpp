// The unit link side by side: a batch over the simulated unit with nothing drawn, as
// the software's own time per port operation (the unit's settling pauses are zero on
// the simulated unit), and the continuous run through Timer1's tick with both plots
// drawn on the Qt image canvas, as batches per second: once with the ticks given back
// to back, once on the real 1 ms timer of the event loop.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <memory>

#include "bench/started_program.h"
#include "link/acquisition.h"

namespace {

namespace tk = zentrova::toolkit;

// Counts the port operations of a batch; used once, outside the timed loops.
class CountingPort : public tk::PortIO {
public:
    explicit CountingPort(std::unique_ptr<tk::PortIO> port) : port(std::move(port)) {}
    std::int16_t Inp32(std::int16_t a) override {
        ++operations;
        return port->Inp32(a);
    }
    void Out32(std::int16_t a, std::int16_t v) override {
        ++operations;
        port->Out32(a, v);
    }
    void settle(long passes) override { port->settle(passes); }
    bool simulated() const override { return true; }
    std::string description() const override { return port->description(); }

    std::unique_ptr<tk::PortIO> port;
    long operations = 0;
};

void BM_BatchOverSimulatedUnit(benchmark::State& state) {
    zentrova::bench::StartedProgram started;
    auto& c = started.app().context();
    c.call.showinput = nullptr; // the exchange alone
    c.call.Analysis = nullptr;
    auto counting = std::make_unique<CountingPort>(std::move(c.port));
    CountingPort& counter = *counting;
    c.port = std::move(counting);
    zentrova::link::AcquireBatch(c);
    const long operations = counter.operations;
    c.port = std::move(counter.port);
    for (auto _ : state) {
        zentrova::link::AcquireBatch(c);
        benchmark::DoNotOptimize(c.m.Samples[1024]);
    }
    state.counters["port_ops_per_batch"] = static_cast<double>(operations);
    state.counters["ns_per_port_op"] = benchmark::Counter(
        static_cast<double>(operations) * static_cast<double>(state.iterations()) * 1e-9,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BatchOverSimulatedUnit)->Unit(benchmark::kMicrosecond);

void BM_ContinuousRunTicksQtCanvas(benchmark::State& state) {
    zentrova::bench::StartedProgram started;
    started.click(started.app().mainForm().get<tk::CheckBox>("ContinuousButton0"));
    for (auto _ : state) {
        if (!started.gate().tick(started.timer())) {
            state.SkipWithError("the tick did not run");
            break;
        }
    }
    state.counters["batches_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ContinuousRunTicksQtCanvas)->Unit(benchmark::kMicrosecond);

// The event loop's own 1 ms timer for one second, painting the windows as it goes.
void BM_ContinuousRunEventLoop(benchmark::State& state) {
    zentrova::bench::StartedProgram started;
    auto& c = started.app().context();
    long batches = 0;
    c.call.AcquireBatch = [&c, &batches] {
        ++batches;
        zentrova::link::AcquireBatch(c);
    };
    started.click(started.app().mainForm().get<tk::CheckBox>("ContinuousButton0"));
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1000) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    state.counters["batches_per_s"] =
        static_cast<double>(batches) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ContinuousRunEventLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
