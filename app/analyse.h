#pragma once
// zentrova-analyse's commands on recorded sample files: describe, samples, spectrum.

namespace zentrova::app {

// Runs the command line; returns the exit status. Reads only: nothing is written.
int analyse(int argc, char** argv);

} // namespace zentrova::app
