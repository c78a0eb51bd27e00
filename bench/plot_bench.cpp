// Drawing one batch (the input plot and the analysis plot) on the recording canvas
// and on the Qt image canvas at device pixel ratios 1 and 2.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <memory>
#include <random>

#include "analysis/analysis_plot.h"
#include "analysis/engine.h"
#include "analysis/input_plot.h"
#include "disk/analysis_start.h"
#include "qt/image_canvas.h"
#include "toolkit/recording_canvas.h"

namespace {

using zentrova::state::ZentrovaModule1;

std::unique_ptr<ZentrovaModule1> analysedBatch(zentrova::analysis::Scaling& scaling) {
    auto m = std::make_unique<ZentrovaModule1>();
    zentrova::disk::prepareForAnalysis(*m);
    m->PlotTop = 2040;
    m->InputTop = 240;
    m->InputHeight = 1575;
    m->PlotLeft = 120;
    m->PlotWidth = 6015;
    m->BinStep = 2.0 * 6015 / 1024;
    m->LastBin = 508;
    m->InputExpand = 1;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> noise(-8, 8);
    for (int n = 1; n <= 2048; ++n) {
        const double v = 127.5 + 90 * std::sin(2 * M_PI * 20.25 * n / 1000.0) + noise(rng);
        m->Samples[static_cast<std::size_t>(n)] =
            static_cast<std::int16_t>(std::clamp(std::lround(v), 0L, 255L));
    }
    scaling = zentrova::analysis::runEngine(*m);
    return m;
}

void drawBatch(ZentrovaModule1& m, const zentrova::analysis::Scaling& s,
               zentrova::toolkit::Canvas& canvas) {
    zentrova::analysis::drawInputPlot(m, false, canvas);
    zentrova::analysis::drawAnalysisPlot(m, s, canvas);
}

void BM_DrawBatchRecording(benchmark::State& state) {
    zentrova::analysis::Scaling s;
    auto m = analysedBatch(s);
    zentrova::toolkit::RecordingCanvas canvas;
    canvas.reserve(4096);
    for (auto _ : state) {
        canvas.clear();
        drawBatch(*m, s, canvas);
        benchmark::DoNotOptimize(canvas.primitives().data());
    }
    state.counters["primitives"] = static_cast<double>(canvas.primitives().size());
}
BENCHMARK(BM_DrawBatchRecording);

void BM_DrawBatchQtImage(benchmark::State& state) {
    zentrova::analysis::Scaling s;
    auto m = analysedBatch(s);
    zentrova::qt::ImageCanvas canvas(10080, 6465, static_cast<double>(state.range(0)));
    for (auto _ : state) {
        drawBatch(*m, s, canvas);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
}
BENCHMARK(BM_DrawBatchQtImage)->Arg(1)->Arg(2)->ArgName("ratio");

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
