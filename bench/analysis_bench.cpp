// The analysis engine against FFTW's 1024-point real transform plus |Re| + |Im| of
// its output, on the same windowed batch.
//
// BM_Engine and BM_Fftw time each alone; BM_EngineOverFftw runs both in alternating
// slices within one benchmark and reports their times per run and the ratio, so that
// both see the same machine load: lanes:0 for runEngine, lanes:2, 4 and 8 for the
// engine at that lane width, each at n:1024 and n:2048 points (FFTW's transform of
// the same size). The slices are timed in thread CPU time, so time spent waiting for
// a shared core counts for neither.

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <bit>
#include <cmath>
#include <ctime>
#include <memory>
#include <random>

#include "analysis/engine.h"
#include "analysis/fast_engine.h"
#include "disk/analysis_start.h"
#include "state/zentrova_module1.h"

namespace {

using zentrova::analysis::runEngine;
using zentrova::state::ZentrovaModule1;

constexpr int kCount = 1024;

// A record as the start-up leaves it (with the constants and tables for `count`
// samples), holding a batch of noise with a tone in it.
std::unique_ptr<ZentrovaModule1> engineRecord(int count = kCount) {
    auto m = std::make_unique<ZentrovaModule1>();
    zentrova::disk::prepareForAnalysis(*m);
    if (count != kCount) {
        m->SampleCount = static_cast<zentrova::state::Int16>(count);
        m->LastIndex = static_cast<zentrova::state::Int16>(count - 1);
        m->Rounds = static_cast<zentrova::state::Int16>(std::countr_zero(unsigned(count)));
        zentrova::analysis::buildFactorTables(*m);
    }
    std::mt19937 gen(1);
    std::uniform_int_distribution<int> noise(-20, 20);
    for (int k = 1; k <= count; ++k) {
        const double tone = 100.0 * std::sin(2.0 * 3.141592653589793 * 37.0 * k / count);
        m->Samples[k] = static_cast<std::int16_t>(std::lround(127.0 + tone + noise(gen)));
    }
    return m;
}

// FFTW's plan for the same batch, windowed as the engine windows it.
class FftwRun {
public:
    explicit FftwRun(const ZentrovaModule1& m)
        : count_(m.SampleCount), in_(fftw_alloc_real(count_)),
          out_(fftw_alloc_complex(count_ / 2 + 1)),
          plan_(fftw_plan_dft_r2c_1d(count_, in_, out_, FFTW_MEASURE)) {
        for (int k = 0; k < count_; ++k) {
            in_[k] = (1.0 - m.CosTable[k + 1]) * m.Samples[k + 1] / 2.0;
        }
    }
    ~FftwRun() {
        fftw_destroy_plan(plan_);
        fftw_free(out_);
        fftw_free(in_);
    }
    FftwRun(const FftwRun&) = delete;
    FftwRun& operator=(const FftwRun&) = delete;

    void run() {
        fftw_execute(plan_);
        for (int f = 0; f <= count_ / 2; ++f) {
            magnitude_[f] = std::fabs(out_[f][0]) + std::fabs(out_[f][1]);
        }
        benchmark::DoNotOptimize(magnitude_);
        benchmark::ClobberMemory();
    }

private:
    int count_;
    double* in_;
    fftw_complex* out_;
    fftw_plan plan_;
    double magnitude_[zentrova::state::kArrayRoom / 2 + 1] = {};
};

void engineRun(ZentrovaModule1& m) {
    benchmark::DoNotOptimize(runEngine(m));
    benchmark::ClobberMemory();
}

void BM_Engine(benchmark::State& state) {
    auto m = engineRecord();
    for (auto _ : state) {
        engineRun(*m);
    }
}
BENCHMARK(BM_Engine);

// The engine at each lane width the machine offers: 2 (any x86-64), 4 (AVX2),
// 8 (AVX-512); 0 is runEngine, which takes the widest.
bool engineAtWidth(benchmark::State& state, ZentrovaModule1& m, int lanes) {
    using zentrova::analysis::LaneWidth;
    if (lanes == 0) {
        engineRun(m);
        return true;
    }
    const LaneWidth width =
        lanes == 8 ? LaneWidth::Eight : (lanes == 4 ? LaneWidth::Four : LaneWidth::Two);
    if (!zentrova::analysis::laneWidthAvailable(width)) {
        state.SkipWithError("lane width not available on this machine");
        return false;
    }
    benchmark::DoNotOptimize(zentrova::analysis::runFastEngine(m, width));
    benchmark::ClobberMemory();
    return true;
}

void BM_EngineLanes(benchmark::State& state) {
    auto m = engineRecord();
    const int lanes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (!engineAtWidth(state, *m, lanes)) {
            break;
        }
    }
}
BENCHMARK(BM_EngineLanes)->Arg(2)->Arg(4)->Arg(8);

void BM_Fftw(benchmark::State& state) {
    auto m = engineRecord();
    FftwRun fftw(*m);
    for (auto _ : state) {
        fftw.run();
    }
}
BENCHMARK(BM_Fftw);

// Nanoseconds of CPU time this thread has used.
double threadNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e9 + t.tv_nsec;
}

void BM_EngineOverFftw(benchmark::State& state) {
    constexpr int kSlice = 64;
    auto m = engineRecord(static_cast<int>(state.range(1)));
    FftwRun fftw(*m);
    const int lanes = static_cast<int>(state.range(0));
    double engineTime = 0;
    double fftwTime = 0;
    for (auto _ : state) {
        const double t0 = threadNs();
        for (int r = 0; r < kSlice; ++r) {
            if (!engineAtWidth(state, *m, lanes)) {
                return;
            }
        }
        const double t1 = threadNs();
        for (int r = 0; r < kSlice; ++r) {
            fftw.run();
        }
        const double t2 = threadNs();
        engineTime += t1 - t0;
        fftwTime += t2 - t1;
    }
    const double runs = static_cast<double>(state.iterations()) * kSlice;
    const double engineNs = engineTime / runs;
    const double fftwNs = fftwTime / runs;
    state.counters["engine_ns"] = engineNs;
    state.counters["fftw_ns"] = fftwNs;
    state.counters["ratio"] = engineNs / fftwNs;
}
BENCHMARK(BM_EngineOverFftw)
    ->ArgNames({"lanes", "n"})
    ->ArgsProduct({{0, 2, 4, 8}, {kCount, 2 * kCount}});

} // namespace

BENCHMARK_MAIN();
