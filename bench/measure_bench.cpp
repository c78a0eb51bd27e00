// The measurements of one batch beside the analysis of the same batch: a tone with two
// harmonics and a little noise, as a continuous run would hand both of them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "analysis/engine.h"
#include "disk/analysis_start.h"
#include "measure/measurement.h"
#include "measure/spectrum_extras.h"
#include "state/sample_scale.h"
#include "state/zentrova_module1.h"

namespace {

using zentrova::state::ZentrovaModule1;

constexpr int kCount = 1024;

std::unique_ptr<ZentrovaModule1> toneRecord() {
    auto m = std::make_unique<ZentrovaModule1>();
    zentrova::disk::prepareForAnalysis(*m);
    std::mt19937 gen(1);
    std::normal_distribution<double> noise(0.0, 0.7);
    for (int k = 1; k <= kCount; ++k) {
        const double angle = 2.0 * std::numbers::pi * 37.31 * k / kCount;
        const double v = 127.5 + 110.0 * std::sin(angle) + 2.0 * std::sin(2.0 * angle + 0.3) +
                         0.8 * std::sin(3.0 * angle + 1.2) + noise(gen);
        m->Samples[k] = static_cast<std::int16_t>(std::lround(v));
    }
    return m;
}

void BM_Measure(benchmark::State& state) {
    const auto m = toneRecord();
    std::vector<double> samples(kCount);
    for (auto _ : state) {
        for (int k = 1; k <= kCount; ++k) {
            samples[k - 1] = m->Samples[k];
        }
        benchmark::DoNotOptimize(zentrova::measure::measureBatch(samples, 1150000.0));
    }
}
BENCHMARK(BM_Measure)->Unit(benchmark::kMicrosecond);

// A sound card's batch: 997 Hz at -6 dBFS in 16-bit samples at 48 kHz, with a little
// noise, the code step's spurs among it.
void BM_MeasureSixteenBit(benchmark::State& state) {
    std::mt19937 gen(2);
    std::normal_distribution<double> noise(0.0, 0.7);
    std::vector<double> samples(kCount);
    for (int k = 0; k < kCount; ++k) {
        const double angle = 2.0 * std::numbers::pi * 997.0 * k / 48000.0;
        samples[static_cast<std::size_t>(k)] =
            std::round(16384.0 * std::sin(angle) + 3.0 * std::sin(2.0 * angle) + noise(gen));
    }
    const auto scale = zentrova::state::SampleScale::signedInteger(16);
    for (auto _ : state) {
        benchmark::DoNotOptimize(zentrova::measure::measureBatch(samples, 48000.0, scale));
    }
}
BENCHMARK(BM_MeasureSixteenBit)->Unit(benchmark::kMicrosecond);

void BM_Analysis(benchmark::State& state) {
    const auto m = toneRecord();
    for (auto _ : state) {
        benchmark::DoNotOptimize(zentrova::analysis::runEngine(*m));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Analysis)->Unit(benchmark::kMicrosecond);

// A new batch taken into the spectrum's extras: the power average over 4 to 64 batches
// and peak hold, as each batch of a continuous run is.
void BM_ExtrasTakeBatch(benchmark::State& state) {
    const auto m = toneRecord();
    zentrova::analysis::runEngine(*m);
    zentrova::measure::SpectrumExtras extras;
    extras.setAverageLength(static_cast<int>(state.range(0)));
    extras.setPeakHold(true);
    std::uint64_t serial = 0;
    for (auto _ : state) {
        extras.land(++serial, "unit", m->Magnitude.data(), kCount / 2);
        benchmark::DoNotOptimize(extras.averaged());
    }
}
BENCHMARK(BM_ExtrasTakeBatch)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
