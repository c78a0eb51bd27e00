#include "disk/analysis_start.h"

#include <cmath>

#include "analysis/engine.h"
#include "disk/month_names.h"

namespace zentrova::disk {

void prepareForAnalysis(state::ZentrovaModule1& m, double plotHeight) {
    cutMonthNames(m);
    m.TwoPi = 6.283185;
    m.PlotHeight = plotHeight;
    m.SampleCount = 1024;
    m.LastIndex = static_cast<state::Int16>(m.SampleCount - 1);
    m.Rounds = static_cast<state::Int16>(std::lrint(std::log(m.SampleCount) / std::log(2.0)));
    m.ClipLevel = m.PlotHeight;
    m.NormalScaling = 1;
    analysis::buildFactorTables(m);
}

} // namespace zentrova::disk
