#pragma once
// The shared arrays as the engine's passes see them.

#include <cstdint>

namespace zentrova::analysis {

// The shared arrays seen from position 0: re[p] is Re(p + 1) and so on.
struct EngineArrays {
    const std::int16_t* samples;
    const double* cosTable; // CosTable(0..N)
    const double* sinTable;
    double* re;
    double* im;
    double* magnitude;
    int n;
};

} // namespace zentrova::analysis
