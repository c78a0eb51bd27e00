#pragma once
// The shared arrays as the engine's passes see them.

#include <cstdint>

namespace zentrova::analysis {

// The shared arrays seen from position 0: samples[p] is Samples(p + 1) and so on.
// The passes before the last work in re and im, which may be the shared Re and Im
// or a scratch pair; the last pass reads them and leaves its results in resultRe
// and resultIm, the shared Re and Im.
struct EngineArrays {
    const std::int16_t* samples;
    const double* cosTable; // CosTable(0..N)
    const double* sinTable;
    double* re;
    double* im;
    double* resultRe;
    double* resultIm;
    double* magnitude;
    // CosTable(4m) and SinTable(4m) for m = 0..N/8 - 1, and CosTable(32m) and
    // SinTable(32m) for m = 0..N/64 - 1, with room for whole loads beyond: written by
    // a first pass of three stages for the stages after it.
    double* cosEveryFourth;
    double* sinEveryFourth;
    double* cosEveryThirtySecond;
    double* sinEveryThirtySecond;
    int n;
};

} // namespace zentrova::analysis
