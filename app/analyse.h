#pragma once
// zentrova-analyse's commands on recorded sample files and WAV files: describe,
// samples, spectrum, measure, plot and export.

#include <functional>
#include <string>

#include "state/zentrova_module1.h"
#include "toolkit/file_writer.h"

namespace zentrova::app {

// Draws both plots of the batch in `m` as the main window does and writes them as a
// PNG picture; returns an empty text, or why it could not.
using PlotDrawer =
    std::function<std::string(state::ZentrovaModule1& m, bool sync, const std::string& out)>;

// The plot command draws through this; without it (a build without Qt) plot is refused.
void setPlotDrawer(PlotDrawer drawer);

// Runs the command line; returns the exit status. Nothing is written but plot's picture
// (through the drawer) and export's recordings (through `writer`; the host's atomic
// writer without it).
int analyse(int argc, char** argv);
int analyse(int argc, char** argv, toolkit::FileWriter& writer);

} // namespace zentrova::app
